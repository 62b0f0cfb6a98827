// Instalments in the legacy accounting's tables: appended for an imported
// purchase invoice only once it is committed, and copied into SCADCLI for
// a sales invoice.
#include "ArchivioRicevute.h"

#include "einvoicing/ricevute/ImportFTE.h"
#include "einvoicing/ricevute/ScadForLegacy.h"
#include "einvoicing/sales/ScadenzeLegacyFTE.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <thread>

namespace {

using ricevute_prova::ArchivioRicevute;

// Sets ModoContabScad to 0, the mode in which these imports write instalments to the legacy
// SCADFOR.DB while the SQL SCADFOR stays empty. The helpers seed the legacy files, run an import
// with its dialogs answered, and build a document with two instalments; a test seeds first and
// imports after.
class ScadenzeLegacy : public ArchivioRicevute {
protected:
    void SetUp() override
    {
        ArchivioRicevute::SetUp();
        sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'ModoContabScad'"));
    }
    // The import takes the payment type from this table: code 3 has to come out as type 5 in the
    // new instalments. A test that doesn't call this has no PAGAMENT.DB.
    void pagamenti()
    {
        scriviLegacy(QStringLiteral("INITAB/PAGAMENT"), QStringLiteral("PAGAMENT.DB"),
                     {{QStringLiteral("Codice"), 'A', 10}, {QStringLiteral("TipoPagamento"), 'I'}},
                     {{{QStringLiteral("Codice"), QStringLiteral("1")}, {QStringLiteral("TipoPagamento"), 1}},
                      {{QStringLiteral("Codice"), QStringLiteral("3")}, {QStringLiteral("TipoPagamento"), 5}}});
    }
    // The due date is derived as the document date plus n months: 5 January 2025 with n = 1 falls
    // due on 5 February.
    plat::RecordParadox rataLegacy(const QDate& data, const QString& numero, const QString& persona, int n, int interno,
                                   double importo)
    {
        return {{QStringLiteral("DataDocumento"), data},       {QStringLiteral("NumeroDocumento"), numero},
                {QStringLiteral("CodicePersona"), persona},    {QStringLiteral("NumeroRata"), n},
                {QStringLiteral("CodiceInterno"), interno},    {QStringLiteral("ImportoRata"), importo},
                {QStringLiteral("DataScadenza"), data.addMonths(n)}};
    }
    QByteArray contenuto(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Answers the dialogs with mrOk and returns the invoice ID, or -1 on a failure reported by
    // message. When ImportFTE throws, `messaggi` keeps its earlier content, because it is assigned
    // after the call.
    int importa(const TFTE_Documento& d, QStringList& messaggi)
    {
        plat::ScriptedMessages msg;
        plat::ModalDriver drv([&](plat::Form& f) { f.setModalResult(plat::mrOk); });
        const int id = warf::ImportFTE(dm(), d, QStringLiteral("2000"), QStringLiteral("FTA"));
        messaggi = msg.texts();
        return id;
    }
    // The two instalments of 61 add up to the document total of 122. The document date isn't set
    // here; it comes from `documento`.
    static TFTE_Documento dueRate(const QString& numero)
    {
        TFTE_Documento d = documento({linea(QStringLiteral("Merce"), 1, 100)}, numero);
        d.ImportoTotaleDocumento = 122;
        rata(d, 1, QDate(2025, 4, 30), 61);
        rata(d, 2, QDate(2025, 5, 31), 61);
        return d;
    }
};

TEST_F(ScadenzeLegacy, RateAccodateDopoLUltimoCodiceInterno)
{
    pagamenti();
    // The highest internal code, 41, is in the first record and the last has 7, so numbering from
    // the last record would give 8 instead of 42.
    scriviLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"), campiScadenze(false),
                 {rataLegacy(QDate(2025, 1, 5), QStringLiteral("77"), QStringLiteral("2000"), 1, 41, 10),
                  rataLegacy(QDate(2025, 1, 6), QStringLiteral("78"), QStringLiteral("2100"), 1, 7, 20)});
    QStringList messaggi;
    const int id = importa(dueRate(QStringLiteral("E/2025/NORD/00001234")), messaggi);
    ASSERT_GT(id, 0) << messaggi.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messaggi.isEmpty());
    // Of the 20-character number the last 12 are kept, here and in the legacy records:
    // E/2025/NORD/00001234 becomes ORD/00001234.
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURECAR WHERE ID = %1").arg(id)), QStringLiteral("ORD/00001234"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SCADFOR")), QStringLiteral("0"));

    const auto righe = leggiLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"));
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[0].at(QStringLiteral("CodiceInterno")).toInt(), 41);
    // Records 0 and 1 are the seeds. For i = 2 the code is 42 and the instalment 1; for i = 3 they
    // are 43 and 2.
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        const auto& r = righe[size_t(i)];
        EXPECT_EQ(r.at(QStringLiteral("CodiceInterno")).toInt(), 40 + i);
        EXPECT_EQ(r.at(QStringLiteral("NumeroRata")).toInt(), i - 1);
        EXPECT_EQ(r.at(QStringLiteral("TotaleRate")).toInt(), 2);
        EXPECT_EQ(r.at(QStringLiteral("DataDocumento")).toDate(), QDate(2025, 3, 10));
        EXPECT_EQ(r.at(QStringLiteral("NumeroDocumento")).toString(), QStringLiteral("ORD/00001234"));
        EXPECT_EQ(r.at(QStringLiteral("CodicePersona")).toString(), QStringLiteral("2000"));
        EXPECT_EQ(r.at(QStringLiteral("CodicePagamento")).toString(), QStringLiteral("3"));
        EXPECT_EQ(r.at(QStringLiteral("TipoPagamento")).toInt(), 5);
        EXPECT_DOUBLE_EQ(r.at(QStringLiteral("ImportoRata")).toDouble(), 61);
        EXPECT_DOUBLE_EQ(r.at(QStringLiteral("ImportoDocumento")).toDouble(), 122);
        EXPECT_EQ(r.at(QStringLiteral("TipoDoc")).toInt(), 0);
        EXPECT_EQ(r.at(QStringLiteral("Pagato")).toInt(), 0);
    }
    EXPECT_EQ(righe[3].at(QStringLiteral("DataScadenza")).toDate(), QDate(2025, 5, 31));

    // The same document again: its records are there, the notice, nothing more.
    nuovoModulo();
    // The repeat still returns a positive ID, yet the legacy table stays at four records instead
    // of growing to six.
    const int secondo = importa(dueRate(QStringLiteral("E/2025/NORD/00001234")), messaggi);
    EXPECT_GT(secondo, 0);
    EXPECT_EQ(leggiLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB")).size(), 4u);
}

TEST_F(ScadenzeLegacy, ScritturaFallitaNonLasciaNeFatturaNeRecord)
{
    pagamenti();
    // A legacy table without TipoDoc cannot take the instalments.
    std::vector<plat::CampoParadox> campi;
    // Copies the full layout minus one field, so the table is there and the failure comes from the
    // missing field.
    for (const auto& c : campiScadenze(true))
        if (c.nome != QLatin1String("TipoDoc")) campi.push_back(c);
    scriviLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"), campi,
                 {rataLegacy(QDate(2025, 1, 5), QStringLiteral("77"), QStringLiteral("2000"), 1, 41, 10)});
    const QString file = fileLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"));
    // Taken after seeding and before the import: this is the state the failure has to leave
    // untouched.
    const QByteArray prima = contenuto(file);
    QString testo;
    // A failed write arrives as ErroreDocumento, not as -1. Without a throw `testo` stays empty
    // and the prefix check fails.
    try {
        QStringList messaggi;
        importa(dueRate(QStringLiteral("L-1")), messaggi);
    } catch (const warf::ErroreDocumento& e) {
        testo = e.text();
    }
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Errore interno durante la creazione delle scadenze:\r"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("TipoDoc")));
    EXPECT_EQ(contenuto(file), prima);
    // No .nuovo file may stay beside the table, and the invoice header and lines must be gone too:
    // the invoice and its legacy instalments stand or fall together.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".nuovo")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEFATTURECAR")), QStringLiteral("0"));
}

TEST_F(ScadenzeLegacy, TabellaMancante)
{
    // SCADFOR.DB exists but `pagamenti` isn't called, so the missing table is PAGAMENT.DB. This is
    // reported by message with -1, unlike the exception of a failed write.
    scriviLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"), campiScadenze(false), {});
    QStringList messaggi;
    EXPECT_EQ(importa(dueRate(QStringLiteral("M-1")), messaggi), -1);
    const QString atteso = QStringLiteral("Errore interno durante la connessione alla tabella \"") + cartellaLavoro() +
                           QStringLiteral("INITAB/PAGAMENT/PAGAMENT.DB\"\r");
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith(atteso)) << messaggi[0].toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")), QStringLiteral("0"));
}

TEST_F(ScadenzeLegacy, DueAccodamentiInsiemeNonPerdonoNeRipetono)
{
    pagamenti();
    scriviLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"), campiScadenze(false),
                 {rataLegacy(QDate(2025, 1, 5), QStringLiteral("77"), QStringLiteral("2000"), 1, 10, 10)});
    const QString cartella = cartellaLavoro();
    // Each thread appends five documents of three instalments. The numbers run from 1-0 to 1-4 and
    // from 2-0 to 2-4, so no document repeats another and a missing record can't be a recognised
    // duplicate.
    auto accoda = [&](int documento) {
        for (int i = 0; i < 5; ++i) {
            warf::TAccodamentoScadForLegacy a;
            warf::ArrayOfScadenze rate(3);
            for (int n = 0; n < 3; ++n) rate[n] = warf::TScadenza{qint16(n + 1), QDate(2025, 4, 1), 10};
            QString messaggio, errore;
            // Appending takes two steps on the same object: Prepara gets the instalments ready,
            // and Conferma follows when the outcome is Pronto.
            if (a.Prepara(cartella, QDate(2025, 3, 1), QStringLiteral("%1-%2").arg(documento).arg(i), QStringLiteral("2000"),
                          QStringLiteral("3"), 0, 30, rate, messaggio) == warf::TAccodamentoScadForLegacy::Esito::Pronto)
                a.Conferma(errore);
        }
    };
    std::thread a(accoda, 1), b(accoda, 2);
    // Both threads must have finished before the table is read; destroying a std::thread that is
    // still joinable would end the process.
    a.join();
    b.join();
    const auto righe = leggiLegacy(QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"));
    // 1 seed + 2 x 5 x 3 = 31 records. With 31 distinct codes, the seed at 10 and a maximum of 40,
    // none was lost, repeated or skipped.
    ASSERT_EQ(righe.size(), 31u);
    std::set<int> codici;
    for (const auto& r : righe) codici.insert(r.at(QStringLiteral("CodiceInterno")).toInt());
    EXPECT_EQ(codici.size(), 31u);
    EXPECT_EQ(*codici.rbegin(), 40);
}

// ---------------------------------------------------------------- sales invoices

class RibaltaScadenze : public ArchivioRicevute {
protected:
    // The SQL side before the copy: an invoice with two instalments of 50, numbered by the
    // generator. LINEADOCUMENTO is FT1, a value the legacy records don't supply.
    qint64 fatturaConDueRate()
    {
        const qint64 id = testataFattura(false, QStringLiteral("0042"), QDate(2025, 3, 5));
        for (int n : {1, 2})
            sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, "
                               "IDDOCUMENTO, NUMERORATA, CODICEPERSONA, IMPORTORATA) VALUES "
                               "(GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1), '2025-03-05', '0042', 'FT1', %1, %2, '1000', 50)")
                    .arg(id)
                    .arg(n));
        return id;
    }
    // An empty string means success; other exception types pass through and fail the test.
    QString errore(qint64 id)
    {
        try {
            warf::RibaltaScadenzePXsuFB(dm(), QString::number(id));
            return QString();
        } catch (const warf::ErroreDocumento& e) {
            return e.text();
        }
    }
    // Sorted by instalment, so the order of the legacy records doesn't show. A field without a
    // value appears as -.
    QStringList scadenze()
    {
        return tabella(QStringLiteral("SELECT NUMERORATA, LINEADOCUMENTO, CODICEPERSONA, IMPORTORATA, PAGATO, TIPODOC, "
                                      "CODICEIBAN, CODICEPERSONAALTERNATIVO FROM SCADCLI WHERE NUMERODOCUMENTO = '0042' "
                                      "ORDER BY NUMERORATA"));
    }
};

TEST_F(RibaltaScadenze, TreRateLegacySostituisconoLeDue)
{
    // Runs once on a table without the IBAN and alternative-person fields and once with them: the
    // copy has to cope with both layouts.
    for (bool conIBAN : {false, true}) {
        SCOPED_TRACE(conIBAN);
        // Both passes use number 0042, which `scadenze` selects by, so rows from the first would
        // show up in the second.
        sql(QStringLiteral("DELETE FROM SCADCLI"));
        const qint64 id = fatturaConDueRate();
        // The replacements must get codes above this one, so a row at or below it after the copy
        // is an old one left behind.
        const QString vecchi = val(QStringLiteral("SELECT MAX(CODICEINTERNO) FROM SCADCLI"));
        std::vector<plat::RecordParadox> righe;
        // Written out of order, with amounts 33.5, 31.5 and 32.5. Pagato is set for the second
        // instalment and absent for the others, which must read 0.
        for (int n : {3, 1, 2}) {
            plat::RecordParadox r{{QStringLiteral("DataDocumento"), QDate(2025, 3, 5)},
                                  {QStringLiteral("NumeroDocumento"), QStringLiteral("0042")},
                                  {QStringLiteral("CodicePersona"), QStringLiteral("1000")},
                                  {QStringLiteral("NumeroRata"), n},
                                  {QStringLiteral("ImportoRata"), 30.5 + n},
                                  {QStringLiteral("CodiceIBAN"), QStringLiteral("IT60X0542811101000000654321")},
                                  {QStringLiteral("CodicePersonaAlternativo"), QStringLiteral("1500")}};
            if (n == 2) r[QStringLiteral("Pagato")] = 1;
            if (!conIBAN) {
                r.erase(QStringLiteral("CodiceIBAN"));
                r.erase(QStringLiteral("CodicePersonaAlternativo"));
            }
            righe.push_back(r);
        }
        // Another invoice's instalment in the same table.
        righe.push_back({{QStringLiteral("DataDocumento"), QDate(2025, 3, 5)},
                         {QStringLiteral("NumeroDocumento"), QStringLiteral("0043")},
                         {QStringLiteral("CodicePersona"), QStringLiteral("1000")},
                         {QStringLiteral("NumeroRata"), 1}});
        scriviLegacy(QStringLiteral("SCADCLI"), QStringLiteral("SCADCLI.DB"), campiScadenze(conIBAN), righe);
        EXPECT_EQ(errore(id), QString());
        const QString iban = conIBAN ? QStringLiteral("IT60X0542811101000000654321|1500") : QStringLiteral("-|-");
        EXPECT_EQ(scadenze(), (QStringList{QStringLiteral("1|FT1|1000|31,5|0|0|") + iban,
                                           QStringLiteral("2|FT1|1000|32,5|1|0|") + iban,
                                           QStringLiteral("3|FT1|1000|33,5|0|0|") + iban}));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SCADCLI WHERE CODICEINTERNO <= %1").arg(vecchi)),
                  QStringLiteral("0"));
        nuovoModulo();
    }
}

TEST_F(RibaltaScadenze, SenzaRateLegacyOConInserimentoFallitoRestanoLeVecchie)
{
    const qint64 id = fatturaConDueRate();
    const QStringList prima = scadenze();
    ASSERT_EQ(prima.size(), 2);
    // The table holds another invoice's instalment alone. Finding none for 0042 is not an error
    // and must not delete the existing two.
    scriviLegacy(QStringLiteral("SCADCLI"), QStringLiteral("SCADCLI.DB"), campiScadenze(false),
                 {{{QStringLiteral("DataDocumento"), QDate(2025, 3, 5)},
                   {QStringLiteral("NumeroDocumento"), QStringLiteral("0099")},
                   {QStringLiteral("CodicePersona"), QStringLiteral("1000")},
                   {QStringLiteral("NumeroRata"), 1}}});
    EXPECT_EQ(errore(id), QString());
    EXPECT_EQ(scadenze(), prima);

    // The third instalment's ABI is longer than the column takes.
    auto campi = campiScadenze(false);
    // Widened in the legacy file so that the 12-character ABI fits there and the failure comes
    // from the SQL insert.
    for (auto& c : campi)
        if (c.nome == QLatin1String("CodiceBancaABI")) c.lunghezza = 20;
    std::vector<plat::RecordParadox> righe;
    // The first two records have an ABI that fits, so the third is the one that fails; the old
    // rows must still be there unchanged, with no partial replacement.
    for (int n : {1, 2, 3})
        righe.push_back({{QStringLiteral("DataDocumento"), QDate(2025, 3, 5)},
                         {QStringLiteral("NumeroDocumento"), QStringLiteral("0042")},
                         {QStringLiteral("CodicePersona"), QStringLiteral("1000")},
                         {QStringLiteral("NumeroRata"), n},
                         {QStringLiteral("CodiceBancaABI"), n == 3 ? QStringLiteral("030690123456") : QStringLiteral("03069")}});
    scriviLegacy(QStringLiteral("SCADCLI"), QStringLiteral("SCADCLI.DB"), campi, righe);
    const QString testo = errore(id);
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Errore interno durante il sincro scadenze paradox:\r"))) << testo.toStdString();
    // The prefix is 51 characters with its \r, so this also requires a cause after it.
    EXPECT_GT(testo.size(), 53);
    EXPECT_EQ(scadenze(), prima);

    // With the file gone the error is the connection one, distinct from a failure during the copy.
    QFile::remove(fileLegacy(QStringLiteral("SCADCLI"), QStringLiteral("SCADCLI.DB")));
    EXPECT_TRUE(errore(id).startsWith(QStringLiteral("Impossibile connettersi alla tabella paradox delle scadenze: \r")));
}

} // namespace
