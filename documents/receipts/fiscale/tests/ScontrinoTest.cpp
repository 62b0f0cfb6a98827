// Issuing a receipt to the fiscal printer: the confirmation and its
// payment choice, the checks that stop the issue, the command file against
// files built by hand, and the hand-over to the receipts folder.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/fiscale/ConfermaScontrinoForm.h"
#include "documents/receipts/fiscale/ScontrinoCorrisp.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "documents/receipts/tests/ProvaScontrino.h"
#include "framework/context/TabXForm.h"
#include "framework/util/FileIntero.h"
#include "platform/db/Database.h"
#include "testing/core/TransazioniAttive.h"

#include <memory>
#include <stdexcept>

namespace {

using testing_support::ArchivioCorrisp;
using testing_support::ProvaScontrino;

// A file that cannot be opened yields a marker holding its path, not an empty array. A comparison
// with the expected bytes then fails and prints the path, and two missing files under different
// paths do not compare equal.
QByteArray leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca " + percorso.toUtf8() + ">");
}

// Asks isHidden rather than isVisible because the dialogs it is given are built but not shown. In
// Qt, a child of an unshown window is not visible even when nobody hid it, so isVisible would give
// an empty list for every dialog.
QStringList visibili(warf::TConfermaScontrinoForm& d)
{
    QStringList t;
    for (QPushButton* b : d.ButtonPagamento)
        if (!b->isHidden()) t << b->text();
    return t;
}

// ---------------------------------------------------------------- confirmation

TEST_F(ProvaScontrino, ConfermaAvvisaDellaStampaGiaFattaEDelCodiceLotteria)
{
    // The first argument is the payment code stored on the receipt and the second its lottery
    // code. With a payment already set the dialog asks a plain yes or no; this receipt differs
    // from the next one in its lottery code and its print count.
    const qint64 stampato = scontrino(11, QStringLiteral("LOT1"));
    sql(QStringLiteral("UPDATE CORRISP SET NR_STAMPE_SCONTRINO = 1 WHERE ID = %1").arg(stampato));
    const qint64 nuovo = scontrino(11);
    warf::TCorrispForm& f = finestra();
    warf::TDataModuleLert* dm = f.ModuloDocumenti();
    {
        // The dialog gets the address of the local pointer, so dm has to outlive both dialogs
        // built in this test.
        warf::TConfermaScontrinoForm d(nullptr, &dm, QString::number(stampato));
        EXPECT_EQ(d.Messaggio,
                  QStringLiteral("ATTENZIONE PER IL PROGRAMMA LO SCONTRINO RISULTA GIA\u00B4 STAMPATO. RIPETERE LO STESSO LA "
                                 "STAMPA?\r(Codice lotteria rilevato)\rSI RISCHIA DI PAGARE DOPPIE TASSE."));
        EXPECT_FALSE(d.ButtonOk->isHidden());
        // The receipt has its payment, so no payment button is offered and the OK button is what
        // confirms.
        EXPECT_TRUE(visibili(d).isEmpty());
        EXPECT_TRUE(d.caption().startsWith(QStringLiteral("Conferma scontrino - Utente: ")));
    }
    warf::TConfermaScontrinoForm d(nullptr, &dm, QString::number(nuovo));
    EXPECT_EQ(d.Messaggio, QStringLiteral("Effettuare la stampa dello scontrino?\r(Codice lotteria NON rilevato)"));
    // The message separates its parts with bare carriage returns, while the label receives line
    // feeds in their place. Both forms are checked because the other tests compare the message
    // text in its carriage return form.
    EXPECT_EQ(d.LabelMessaggio->text(), QStringLiteral("Effettuare la stampa dello scontrino?\n(Codice lotteria NON rilevato)"));
    EXPECT_TRUE(d.LabelPagamento->isHidden());
}

TEST_F(ProvaScontrino, SenzaPagamentoSiSceglieTraIPagamentiDelCanale)
{
    // Payment 0 stands for none chosen, which is what makes the dialog offer the payment buttons.
    const qint64 id = scontrino(0);
    warf::TCorrispForm& f = su(id);
    warf::TDataModuleLert* dm = f.ModuloDocumenti();
    {
        // Channel 0: the payments with a cash-register key, by description.
        warf::TConfermaScontrinoForm d(nullptr, &dm, QString::number(id));
        // Each button reads as the description followed by the cash-register key in brackets. The
        // key is what later closes the command file, as in the "=T1" record for "Contanti cassa".
        EXPECT_EQ(visibili(d), (QStringList{QStringLiteral("Assegno (A9)"), QStringLiteral("Bancomat (P3)"),
                                            QStringLiteral("Contanti cassa (T1)")}));
        // Without a payment there is nothing for OK to confirm: pressing a payment button is the
        // confirmation, and cancel is the other way out.
        EXPECT_TRUE(d.ButtonOk->isHidden());
        EXPECT_FALSE(d.ButtonCancel->isHidden());
        EXPECT_FALSE(d.LabelPagamento->isHidden());
        // Focus starts on cancel, so a key pressed as the dialog opens does not pick a payment.
        EXPECT_EQ(d.focusWidget(), d.ButtonCancel);
    }
    // Channel 1: the payments of mode MP01 and MP08.
    impostazione(QStringLiteral("TipoScontrini"), QStringLiteral("1"));
    f.AggiornaLista(QString::number(id));   // a fresh snapshot of the context
    {
        warf::TConfermaScontrinoForm d(nullptr, &dm, QString::number(id));
        // On this channel the brackets hold the payment mode instead of the key, and the order is
        // still by description. "Assegno" drops out because its cash-register key no longer counts
        // here.
        EXPECT_EQ(visibili(d), (QStringList{QStringLiteral("Bancomat (MP08)"), QStringLiteral("Contanti cassa (MP01)")}));
    }
    // More than six usable payments offer the first six.
    sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'TipoScontrini'"));
    // Codes 20 to 24 join the three payments that already have a key, making eight. By description
    // the first six are Assegno, Bancomat and Carta 20 to 23, so Carta 24 and "Contanti cassa"
    // fall off the end.
    for (int i = 0; i < 5; ++i)
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, SIGLAINCASSOCORRISPETTIVI) VALUES (%1, 'Carta %1', 'C%1')")
                .arg(20 + i));
    f.AggiornaLista(QString::number(id));
    warf::TConfermaScontrinoForm d(nullptr, &dm, QString::number(id));
    EXPECT_EQ(visibili(d).size(), 6);
    EXPECT_EQ(visibili(d).first(), QStringLiteral("Assegno (A9)"));
    EXPECT_EQ(visibili(d).last(), QStringLiteral("Carta 23 (C23)"));
}

TEST_F(ProvaScontrino, IlPagamentoSceltoSiMemorizzaEIlSecondoDialogoConferma)
{
    const qint64 id = scontrino(0, QStringLiteral("ABCD1234"));
    riga(id, 1, QStringLiteral("B7"), QStringLiteral("QUADERNO A4"), 3, 2.00, 10);
    warf::TCorrispForm& f = su(id);
    // The second payment by description is "Bancomat" (P3).
    conDialoghi([&] { warf::FrameCorrispEdit1_1ButtonScontrinoClick(f); }, 2);
    // Code 12 is "Bancomat". It is stored before the second dialog opens, because the issue that
    // follows reads the payment back from the receipt.
    EXPECT_EQ(colonna(id, "CODICEPAGAMENTO"), QStringLiteral("12"));
    // The first dialog is the payment choice and the second the confirmation inside ScontrinoRCH.
    // An assertion is used because the texts are indexed next; on failure the messages tell which
    // check stopped the issue.
    ASSERT_EQ(dialoghi, 2) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testiDialogo.at(0), QStringLiteral("Effettuare la stampa dello scontrino?\r(Codice lotteria rilevato)"));
    EXPECT_EQ(leggiFile(scontrini + QLatin1Char('/') + fileAtteso()),
              leggiFile(QStringLiteral(SCONTRINO_DATI_PROVA "quaderno.txt")));
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Stampa effettuata")));
}

TEST_F(ProvaScontrino, AnnullareUnDialogoNonScriveNulla)
{
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    warf::TCorrispForm& f = su(id);
    // One turn cancels the first dialog, raised by the button's handler, and the other lets that
    // pass and cancels the second, raised by ScontrinoRCH. Both turns use the same receipt, which
    // works because a cancelled issue leaves it unprinted.
    for (int annullato : {1, 2}) {
        SCOPED_TRACE(annullato);
        int n = 0;
        plat::ModalDriver driver([&](plat::Form& form) {
            auto* d = qobject_cast<warf::TConfermaScontrinoForm*>(&form);
            if (++n == annullato) d->ButtonCancel->click();
            else d->ButtonOk->click();
        });
        warf::FrameCorrispEdit1_1ButtonScontrinoClick(f);
        // The count stops at the cancelled dialog: had the issue gone on to ask again, n would be
        // larger than annullato.
        EXPECT_EQ(n, annullato);
        EXPECT_TRUE(fileIn(scontrini).isEmpty());
        EXPECT_TRUE(fileIn(temporanea).isEmpty());
        // The print count is still null, which reads here as an empty text, not as "0".
        EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QString());
    }
}

// ---------------------------------------------------------------- checks

TEST_F(ProvaScontrino, OgniControlloFermaLaStampaSenzaScrivereNulla)
{
    // Each case breaks one thing on a receipt that would otherwise print. The message is compared
    // whole, so a second message following the first also fails the case.
    struct Caso {
        const char* nome;
        std::function<void(qint64 id)> prepara;
        QString messaggio;
    };
    // The test does not create this folder; two cases point a setting at it to get the "not found"
    // message instead of the "not configured" one.
    const QString mancante = cartelle.filePath(QStringLiteral("non_esiste"));
    // The row cases depend on their VAT codes: 0 means none, 99 exists but has no department, and
    // 77 does not exist, the last two sharing one message. The "EXTRA" row has quantity 0 and
    // price 1.00, so its amount is zero, yet the missing VAT code still stops it: the price
    // decides.
    const std::vector<Caso> casi{
        {"cartella scontrini vuota", [&](qint64) { sql(QStringLiteral("UPDATE TABX SET TESTO = '' WHERE NOME = 'CartellaScontrini'")); },
         QStringLiteral("Manca la configurazione della cartella scontrini")},
        {"cartella scontrini assente",
         [&](qint64) { sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'CartellaScontrini'").arg(mancante)); },
         QStringLiteral("Attenzione: la cartella scontrini impostata \"") + mancante + QStringLiteral("\" non è stata trovata")},
        {"directory temporanea vuota",
         [&](qint64) {
             inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory tabelle temporanee"), QString());
         },
         QStringLiteral("Manca la configurazione della directory tabelle temporanee")},
        {"directory temporanea assente",
         [&](qint64) {
             inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory tabelle temporanee"), mancante);
         },
         QStringLiteral("Attenzione: la directory tabelle temporanee impostata \"") + mancante +
             QStringLiteral("\" non è stata trovata")},
        {"due sconti, uno dopo un articolo minore",
         [&](qint64 id) {
             // The first discount of 1.00 follows an article of 2 x 1.50 = 3.00 and is covered.
             // The second follows one of 0.50 and is not. Two discounts are needed, since the rule
             // of the preceding article applies from the second one on.
             riga(id, 2, QString(), QStringLiteral("SCONTO"), 1, -1.00, 22);
             riga(id, 3, QStringLiteral("A2"), QStringLiteral("GOMMA"), 1, 0.50, 22);
             riga(id, 4, QString(), QStringLiteral("SCONTO"), 1, -1.00, 22);
         },
         warf::testi_scontrino::ScontoSenzaArticolo()},
        {"riga con prezzo senza codice IVA", [&](qint64 id) { riga(id, 2, QString(), QStringLiteral("EXTRA"), 0, 1.00, 0); },
         warf::testi_scontrino::RigheSenzaCodiceIva()},
        {"codice IVA senza reparto", [&](qint64 id) { riga(id, 2, QStringLiteral("A3"), QStringLiteral("LIBRO"), 1, 9.00, 99); },
         warf::testi_scontrino::CodiciIvaSenzaReparto()},
        {"codice IVA che non esiste", [&](qint64 id) { riga(id, 2, QStringLiteral("A3"), QStringLiteral("LIBRO"), 1, 9.00, 77); },
         warf::testi_scontrino::CodiciIvaSenzaReparto()},
        {"distinta senza chiusura",
         [&](qint64 id) {
             // The head opens a kit of two and a member follows, but no "<*>" row closes it, so
             // the kit's extent is unknown.
             riga(id, 2, QString(), QStringLiteral("<**KIT01          *   **>2"), 0, 0, 0);
             riga(id, 3, QStringLiteral("M1"), QStringLiteral("COMPONENTE"), 1, 1.00, 22);
         },
         warf::testi_scontrino::DistintaSenzaChiusura()},
        {"pagamento senza sigla", [&](qint64 id) { sql(QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = 3 WHERE ID = %1").arg(id)); },
         QStringLiteral("Attenzione: il pagamento utilizzato non ha la sigla incasso specificata")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new receipt for each case keeps the rows and the payment changed by one case out of
        // the next.
        const qint64 id = scontrino(11);
        riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
        c.prepara(id);
        warf::TCorrispForm& f = su(id);
        // Cleared after the list is opened, so that what remains to compare comes from the issue
        // alone.
        messaggi.clear();
        // The dialogs are answered with OK whatever they show.
        plat::ModalDriver driver([](plat::Form& form) { form.setModalResult(plat::mrOk); });
        // These are expectations and not assertions, so that a failed case still reaches the lines
        // that restore the settings; otherwise the cases after it would fail for the wrong reason.
        EXPECT_FALSE(warf::ScontrinoRCH(f));
        EXPECT_EQ(messaggi.texts().join(QLatin1Char('|')).toStdString(), c.messaggio.toStdString());
        EXPECT_TRUE(fileIn(scontrini).isEmpty());
        EXPECT_TRUE(fileIn(temporanea).isEmpty());
        EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QString());
        // The settings back for the next case.
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'CartellaScontrini'").arg(scontrini));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory tabelle temporanee"), temporanea);
    }
}

// ---------------------------------------------------------------- the file

TEST_F(ProvaScontrino, IlFileEComeQuelloCompostoAMano)
{
    // Each case names a file built by hand, the payment code of the receipt and the rows that must
    // produce that file byte for byte.
    struct Caso {
        const char* file;
        int pagamento;
        std::function<void(qint64 id)> righe;
    };
    const std::vector<Caso> casi{
        {"sconto.txt", 11,
         [&](qint64 id) {
             riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
             riga(id, 2, QString(), QStringLiteral("SCONTO INCONDIZIONATO"), 1, -1.00, 22);
         }},
        // The kit head's VAT code has no department: heads are not checked.
        {"kit.txt", 11,
         [&](qint64 id) {
             riga(id, 1, QString(), QStringLiteral("<**KIT01          *   **>2"), 0, 0, 99);
             // Member quantities are totals over all the kits, not per kit: with a head of 2, a
             // quantity of 2 is one of each kit, while 1 and 3 are a half and one and a half.
             riga(id, 2, QStringLiteral("M1"), QStringLiteral("COMPONENTE UNO"), 2, 1.00, 22);
             riga(id, 3, QStringLiteral("M2"), QStringLiteral("COMPONENTE DUE"), 1, 2.00, 22);
             riga(id, 4, QStringLiteral("M3"), QStringLiteral("COMPONENTE TRE"), 3, 1.00, 10);
             riga(id, 5, QString(), QStringLiteral("<*>"), 0, 0, 0);
             // This opening with "---" looks like a kit head but is not one for
             // TestataKitScontrino, so the row inside it is treated as an ordinary article even
             // though a closing "***" follows.
             riga(id, 6, QString(), QStringLiteral("***IMP01          *   ---1"), 0, 0, 0);
             riga(id, 7, QStringLiteral("P1"), QStringLiteral("PEZZO"), 1, 3.00, 22);
             riga(id, 8, QString(), QStringLiteral("***"), 0, 0, 0);
         }},
        // A long description with "è" and "é", a description-only row, a
        // row without description and a return.
        {"righe_varie.txt", 11,
         [&](qint64 id) {
             riga(id, 1, QStringLiteral("L1"),
                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyzè perché 5ZZZZZZZZZZZZZZZZZZ"),
                  1.5, 1.00, 22);
             riga(id, 2, QString(), QStringLiteral("Consegna a domicilio (solo centro)"), 0, 0, 0);
             // The text "<NULL>" makes the helper store a null description, which the row reader
             // turns into a single blank.
             riga(id, 3, QString(), QStringLiteral("<NULL>"), 0, 0, 0);
             // A return is a negative quantity with a positive price, unlike a discount, where the
             // price is the negative one.
             riga(id, 4, QString(), QStringLiteral("RESO CAMICIA [42]"), -1, 5.00, 22);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        const qint64 id = scontrino(c.pagamento);
        c.righe(id);
        warf::TCorrispForm& f = su(id);
        messaggi.clear();
        conDialoghi([&] { EXPECT_TRUE(warf::ScontrinoRCH(f)); });
        // Calling ScontrinoRCH directly skips the payment dialog, so a single confirmation
        // remains. The counter starts again at each conDialoghi.
        EXPECT_EQ(dialoghi, 1);
        EXPECT_EQ(leggiFile(scontrini + QLatin1Char('/') + fileAtteso()),
                  leggiFile(QStringLiteral(SCONTRINO_DATI_PROVA) + QString::fromLatin1(c.file)));
        // The clock is fixed, so every issue asks for the same name. A file left here would push
        // the next case's file to the following millisecond, and the comparison would read the old
        // one.
        QFile::remove(scontrini + QLatin1Char('/') + fileAtteso());
    }
}

// The rows are read on the attachment's read transaction: what was
// committed after it began is read, each column into its field, and the
// read leaves nothing open behind it.
TEST_F(ProvaScontrino, LeRigheSiLeggonoDaQuantoECommesso)
{
    plat::Database& db = (*contesto(utente))->IBDatabase1;
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    // Opened before the transactions are counted, so that the count includes it and the reads
    // below are not taken for having left it behind.
    db.readTransaction();
    const int attive = testing_support::TransazioniAttive(db);
    // Reading once before the other rows exist proves that the second read, on the same
    // transaction, is not held to what it saw the first time.
    EXPECT_EQ(warf::LeggiRigheScontrino(db, id).size(), 1u);
    riga(id, 2, QString(), QStringLiteral("<NULL>"), 1, 2.00, 99);
    riga(id, 3, QString(), QStringLiteral("Nota"), 0, 0, 0);
    sql(QStringLiteral("UPDATE RCORRISP SET SCONTO = 10, SCONTO2 = 5, SCONTO3 = 2 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    const std::vector<warf::TRigaScontrino> r = warf::LeggiRigheScontrino(db, id);
    // An assertion, because the rows are indexed from here on.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].NRiga, 1);
    EXPECT_EQ(r[0].CodiceArticolo, QStringLiteral("A1"));
    EXPECT_EQ(r[0].Descrizione, QStringLiteral("PENNA"));
    // The amount is the stored one and is not worked out again: 2 x 1.50 less 10, 5 and 2 per cent
    // would be about 2.51, but the update touched the discounts alone and 3.00 is what must come
    // back.
    EXPECT_EQ(std::vector<double>({r[0].PrezzoUnitario, r[0].Sconto, r[0].Sconto2, r[0].Sconto3, r[0].Quantita, r[0].Importo,
                                   r[0].Aliquota}),
              std::vector<double>({1.50, 10, 5, 2, 2, 3.00, 22}));
    EXPECT_TRUE(r[0].ConCodiceIva && r[0].CodiceIvaEsiste && r[0].ConReparto);
    EXPECT_EQ(r[0].Reparto, QStringLiteral("R1"));
    // A null description reads as one blank; a VAT code without department.
    EXPECT_EQ(r[1].NRiga, 2);
    EXPECT_TRUE(r[1].CodiceArticolo.isNull());
    EXPECT_EQ(r[1].Descrizione, QStringLiteral(" "));
    // Code 99 exists with rate 0, so the rate alone cannot tell it from a row without a code; the
    // three flags do that.
    EXPECT_EQ(r[1].Aliquota, 0);
    EXPECT_TRUE(r[1].ConCodiceIva && r[1].CodiceIvaEsiste);
    EXPECT_FALSE(r[1].ConReparto);
    EXPECT_TRUE(r[1].Reparto.isNull());
    // No VAT code at all.
    EXPECT_FALSE(r[2].ConCodiceIva || r[2].CodiceIvaEsiste || r[2].ConReparto);
    EXPECT_EQ(r[2].Descrizione, QStringLiteral("Nota"));
    // The same number as before the reads: they ran inside the transaction already open and
    // started none that stayed.
    EXPECT_EQ(testing_support::TransazioniAttive(db), attive);
}

// The sum the file charges: each sale record's amount in hundredths times
// its quantity, less the deductions.
double addebitoDelFile(const QByteArray& file)
{
    // Summed in hundredths and divided once at the end, the way the records write their amounts.
    double centesimi = 0;
    static const QRegularExpression re(QStringLiteral("^=(V|R\\d+)/\\$(\\d+)(?:/\\*([0-9,]+))?/"));
    for (const QString& l : QString::fromLatin1(file).split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = re.match(l);
        if (!m.hasMatch()) continue;
        const double q = m.captured(3).isEmpty() ? 1 : QString(m.captured(3)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        // Amounts carry no sign in the file: a V record is a deduction because of its letter, so
        // the sign is put back here.
        centesimi += (m.captured(1) == QLatin1String("V") ? -1 : 1) * m.captured(2).toDouble() * q;
    }
    return centesimi / 100;
}

// The receipt stores, and its rows page shows, what the fiscal printer
// charges: rows whose VAT rounded row by row differs from the VAT of their
// rate, and kits whose members are not one of each kit.
TEST_F(ProvaScontrino, IlTotaleMemorizzatoELaSommaCheIlFileAddebita)
{
    struct Caso {
        const char* nome;
        std::function<void(qint64 id)> righe;
        double totale;
        QStringList record;   // the sale records the file must hold
    };
    const std::vector<Caso> casi{
        {"48,68 x 2 + 24,28 - 1,00, where the rate's VAT on 99,70 is 21,93",
         [&](qint64 id) {
             // Row by row, 39.90 with VAT is 48.68, taken twice 97.36; 19.90 is 24.28 and the
             // discount 1.00, which makes 120.64. VAT taken on the rate's whole net would give
             // 121.63 - 1.00 = 120.63, a cent less than the printer charges.
             riga(id, 1, QStringLiteral("A1"), QStringLiteral("CAMICIA"), 2, 39.90, 22);
             riga(id, 2, QStringLiteral("A2"), QStringLiteral("CRAVATTA"), 1, 19.90, 22);
             riga(id, 3, QString(), QStringLiteral("SCONTO"), 1, -0.82, 22);
         },
         120.64, {}},
        {"2 kits, a member two of each and one three halves: 1,22 x 4 + 2,44 x 3, 1,10 x 2",
         [&](qint64 id) {
             // Members are gathered by department and divided by the kits. For R1, 1.22 x 4 + 2.44
             // x 3 = 12.20, halved to 6.10 and written as 610 times 2. For R2, 1.10 x 2 = 2.20
             // becomes 110 times 2. Together they make 14.40.
             riga(id, 1, QString(), QStringLiteral("<**KIT01          *   **>2"), 0, 0, 99);
             riga(id, 2, QStringLiteral("M1"), QStringLiteral("VITE"), 4, 1.00, 22);
             riga(id, 3, QStringLiteral("M2"), QStringLiteral("DADO"), 3, 2.00, 22);
             riga(id, 4, QStringLiteral("M3"), QStringLiteral("ROSETTA"), 2, 1.00, 10);
             riga(id, 5, QString(), QStringLiteral("<*>"), 0, 0, 0);
         },
         14.40, {QStringLiteral("=R1/$610/*2/ (KIT01)"), QStringLiteral("=R2/$110/*2/ (KIT01)")}},
        {"3 kits whose 1,22 is no whole cent a kit: charged once",
         [&](qint64 id) {
             // For R1 the kits hold 1.22 in all, and a third of it is no whole cent: 0.41 x 3
             // would charge 1.23, so the record carries 122 once. For R2, 0.99 with VAT is 1.09,
             // and 3.27 divides evenly into 109 times 3. The total is 4.49.
             riga(id, 1, QString(), QStringLiteral("***KIT02          *   ***3"), 0, 0, 99);
             riga(id, 2, QStringLiteral("M1"), QStringLiteral("VITE"), 1, 1.00, 22);
             riga(id, 3, QStringLiteral("M3"), QStringLiteral("ROSETTA"), 3, 0.99, 10);
             riga(id, 4, QString(), QStringLiteral("***"), 0, 0, 0);
         },
         4.49, {QStringLiteral("=R1/$122/ (KIT02)"), QStringLiteral("=R2/$109/*3/ (KIT02)")}},
        {"1,5 kits with a gift member: 2,44 x 1,5 - 1,22 x 1,5",
         [&](qint64 id) {
             // The gift's negative price is netted within the department instead of becoming a
             // deduction: 3.66 - 1.83 = 1.83, which over 1.5 kits is 1.22, written as 122 times
             // 1,5.
             riga(id, 1, QString(), QStringLiteral("***KIT03          *   ***1,5"), 0, 0, 99);
             riga(id, 2, QStringLiteral("M2"), QStringLiteral("DADO"), 1.5, 2.00, 22);
             riga(id, 3, QStringLiteral("M4"), QStringLiteral("OMAGGIO"), 1.5, -1.00, 22);
             riga(id, 4, QString(), QStringLiteral("***"), 0, 0, 0);
         },
         1.83, {QStringLiteral("=R1/$122/*1,5/ (KIT03)")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = scontrino(11);
        c.righe(id);
        {
            // The total is computed and stored before the list opens on the receipt, so the page
            // checked below shows what was stored.
            warf::TDataModuleLert modulo(contesto(utente));
            ASSERT_TRUE(modulo.CalcolaTotIvatoCorrisp(QString::number(id), true));
        }
        warf::TCorrispForm& f = su(id);
        messaggi.clear();
        conDialoghi([&] { EXPECT_TRUE(warf::ScontrinoRCH(f)); });
        const QByteArray file = leggiFile(scontrini + QLatin1Char('/') + fileAtteso());
        EXPECT_NEAR(addebitoDelFile(file), c.totale, 1e-9) << file.constData();
        // The line end is part of the search, so a record followed by further text does not pass.
        for (const QString& r : c.record) EXPECT_TRUE(file.contains((r + QStringLiteral("\r\n")).toLatin1())) << r.toStdString();
        // The page shows two decimals and a comma, so 14.4 is expected as "14,40".
        const QString mostrato = QString::number(c.totale, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        EXPECT_NEAR(colonna(id, "TOTALEIVATO").replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), c.totale, 1e-9);
        EXPECT_EQ(f.FrameCorrispEdit1_1->EditTotaleIvato->text(), mostrato);
        QFile::remove(scontrini + QLatin1Char('/') + fileAtteso());
    }
}

// ---------------------------------------------------------------- hand-over

TEST_F(ProvaScontrino, IlFilePassaAllaCartellaScontriniEBStampaSiRegistra)
{
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    // A receipt of the same name the printer has not taken yet stays as it
    // is: the new one takes the next millisecond.
    QFile vecchio(scontrini + QLatin1Char('/') + fileAtteso());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    // Recognisable contents, so that an overwritten file can be told from one left alone.
    vecchio.write("vecchio");
    vecchio.close();
    const QString successivo = QStringLiteral("SCONTRINO20250131093005124.TXT");
    warf::TCorrispForm& f = su(id);
    conDialoghi([&] { warf::FrameCorrispEdit1_1ButtonScontrinoClick(f); });
    EXPECT_EQ(dialoghi, 2);
    // Both files are there under their final names, and no copy under a temporary name remains
    // beside them.
    EXPECT_EQ(fileIn(scontrini), (QStringList{fileAtteso(), successivo}));
    EXPECT_TRUE(fileIn(temporanea).isEmpty());
    EXPECT_EQ(leggiFile(scontrini + QLatin1Char('/') + fileAtteso()), QByteArray("vecchio"));
    // 1.50 with 22 per cent VAT is 1.83, written as 183 hundredths by the quantity 2. The closing
    // "=T1" is the key of payment 11.
    EXPECT_EQ(leggiFile(scontrini + QLatin1Char('/') + successivo),
              QByteArray("=K\r\n=C1\r\n=\"/ (A1)\r\n=R1/$183/*2/ (PENNA)\r\n=\"/ ( )\r\n=S\r\n=T1\r\n"));
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QStringLiteral("1"));
    EXPECT_EQ(colonna(id, "OPERATORE_ST_SCONTRINO"), QString::number(utente));
    EXPECT_FALSE(colonna(id, "DATAORA_ST_SCONTRINO").isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampa effettuata")});
    // The list is read again after the issue and still stands on the same receipt, which is how
    // the label below shows the new count.
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_EQ(f.FrameCorrispEdit1_1->LabelNrStScontrino->text(), QStringLiteral("1"));

    // Issued again: the warning of a receipt already printed, and the count grows.
    testiDialogo.clear();
    conDialoghi([&] { warf::FrameCorrispEdit1_1ButtonScontrinoClick(f); });
    // An empty list here would make first() invalid, hence the assertion. The texts were cleared
    // just before, so the first one belongs to the second issue.
    ASSERT_FALSE(testiDialogo.isEmpty());
    EXPECT_TRUE(testiDialogo.first().contains(QStringLiteral("GIA\u00B4 STAMPATO")));
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QStringLiteral("2"));
}

TEST_F(ProvaScontrino, UnaConsegnaImpossibileNonLasciaMezzoFileNeRegistraLaStampa)
{
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    // The file's own name is taken by a folder: the rename cannot land.
    QDir().mkpath(scontrini + QLatin1Char('/') + fileAtteso() + QStringLiteral("/occupato"));
    warf::TCorrispForm& f = su(id);
    messaggi.clear();
    conDialoghi([&] { EXPECT_FALSE(warf::ScontrinoRCH(f)); });
    EXPECT_EQ(messaggi.find(QStringLiteral("Impossibile consegnare il file dello scontrino")), 0);
    // The folder in the way is not counted as a file, so an empty list means that the copy made
    // under a temporary name was removed too.
    EXPECT_EQ(fileIn(scontrini), QStringList());
    EXPECT_TRUE(fileIn(temporanea).isEmpty());
    // The count goes back to null and not to 0, so the next issue does not warn of a print that
    // did not happen.
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QString());
}

// Stopped right after the file reached the printer's folder (where a
// killed process stops): the print was recorded before the hand-over, so
// the next issue warns that the receipt is printed already.
TEST_F(ProvaScontrino, UnaFermataDopoLaConsegnaLasciaLoScontrinoStampato)
{
    // A type of its own lets EXPECT_THROW tell the stop planted here from an error raised by the
    // issue itself.
    struct Fermata : std::runtime_error {
        Fermata() : std::runtime_error("fermato") {}
    };
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    warf::TCorrispForm& f = su(id);
    // The hook runs once the file has its final name, and throwing there skips the rest of the
    // issue. Unlike a killed process, unwinding still runs the destructors.
    DopoNomeFinale() = [](const QString&) { throw Fermata(); };
    conDialoghi([&] { EXPECT_THROW(warf::ScontrinoRCH(f), Fermata); });
    // The hook outlives this call, so it is cleared at once; left in place it would throw again in
    // the second issue below.
    DopoNomeFinale() = nullptr;
    EXPECT_EQ(fileIn(scontrini), QStringList{fileAtteso()});
    // The code after the hook did not run, so a count of 1 can come only from a record made
    // earlier.
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QStringLiteral("1"));
    testiDialogo.clear();
    conDialoghi([&] { warf::ScontrinoRCH(f); });
    ASSERT_FALSE(testiDialogo.isEmpty());
    EXPECT_TRUE(testiDialogo.first().contains(QStringLiteral("GIA\u00B4 STAMPATO"))) << testiDialogo.first().toStdString();
}

// The issue reads the lottery code, the payment's key and the print count
// as committed (here by another attachment after the module's read
// transaction began) on the attachment's read transaction: it starts only
// the transactions of its writes (the mark taken and let go, the print
// recorded), and a failed hand-over puts back the count it read.
TEST_F(ProvaScontrino, LEmissioneLeggeIlCommessoEAvviaSoloLeTransazioniDelleScritture)
{
    plat::Database& db = (*contesto(utente))->IBDatabase1;
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    warf::TCorrispForm& f = su(id);
    // Started before the two updates, so that a read tied to the transaction's start would miss
    // them.
    db.readTransaction();
    sql(QStringLiteral("UPDATE CORRISP SET CODICELOTTERIASCONTRINI = 'LOT9', NR_STAMPE_SCONTRINO = 3 WHERE ID = %1").arg(id));
    sql(QStringLiteral("UPDATE PAGAMENT SET SIGLAINCASSOCORRISPETTIVI = 'T7' WHERE CODICE = 11"));
    // Each reading of the counter starts a transaction of its own.
    const auto prossima = [this] { return val(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong(); };
    // Two readings with nothing between them differ by one, the later reading's own transaction,
    // which the subtraction below takes away. Readings of 100 and 105, for instance, would mean
    // four started by the issue.
    const qint64 prima = prossima();
    conDialoghi([&] { EXPECT_TRUE(warf::ScontrinoRCH(f)); });
    const qint64 avviate = prossima() - prima - 1;
    // The mark's hold and its trace, the print recorded (with the check of
    // the document's lock its update runs, on a transaction of the
    // engine's); the list is read again on its own read-only read-committed
    // transaction, kept active, which starts none.
    EXPECT_EQ(avviate, 4) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QByteArray file = leggiFile(scontrini + QLatin1Char('/') + fileAtteso());
    EXPECT_TRUE(file.contains("=\"/?L/$1/(LOT9)\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("=T7\r\n")) << file.constData();
    // The list was opened while the count was still empty; 4 shows that the issue added one to the
    // committed 3 and not to what the list held.
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QStringLiteral("4"));

    // Counted again elsewhere, then a hand-over that cannot land: the count
    // read before the record is put back.
    sql(QStringLiteral("UPDATE CORRISP SET NR_STAMPE_SCONTRINO = 7 WHERE ID = %1").arg(id));
    // The file of the first issue has to go first, as a folder cannot be created under a name that
    // a file holds.
    QFile::remove(scontrini + QLatin1Char('/') + fileAtteso());
    QDir().mkpath(scontrini + QLatin1Char('/') + fileAtteso() + QStringLiteral("/occupato"));
    messaggi.clear();
    conDialoghi([&] { EXPECT_FALSE(warf::ScontrinoRCH(f)); });
    EXPECT_EQ(messaggi.find(QStringLiteral("Impossibile consegnare il file dello scontrino")), 0);
    // A result of 8 would mean that the record was left in place, and 4 that the count was
    // restored from the earlier issue.
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QStringLiteral("7"));
}

// A cashier handing the receipt to the printer holds its mark: a second
// one is refused before any dialog and writes nothing.
TEST_F(ProvaScontrino, UnSecondoCassiereERifiutatoMentreIlPrimoStampa)
{
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    // The first cashier needs an attachment of his own for the mark to clash with the one the form
    // uses. It is declared before the mark, so it is destroyed after it.
    auto altro = std::make_unique<plat::Database>();
    altro->databaseName = inst.companyArchive();
    altro->params = (*contesto(utente))->IBDatabase1.params;
    altro->connect();
    // The mark is found by this name and the receipt's id: both must be those ScontrinoRCH uses,
    // or the two holds would not meet.
    warf::TMarcaInCorso primo(*altro, QStringLiteral("SCONTRINO_FISCALE"), id, utente);
    ASSERT_EQ(primo.Prendi(), warf::TMarcaInCorso::TEsito::Presa);
    warf::TCorrispForm& f = su(id);
    messaggi.clear();
    conDialoghi([&] { EXPECT_FALSE(warf::ScontrinoRCH(f)); });
    EXPECT_EQ(dialoghi, 0);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Documento in elaborazione da parte di un altro utente")});
    EXPECT_TRUE(fileIn(scontrini).isEmpty());
    EXPECT_EQ(colonna(id, "NR_STAMPE_SCONTRINO"), QString());
    primo.Rilascia();
    // The same form succeeds once the mark is let go, which shows that the refusal came from the
    // mark and left nothing behind on the receipt or the form.
    conDialoghi([&] { EXPECT_TRUE(warf::ScontrinoRCH(f)); });
    EXPECT_EQ(fileIn(scontrini), QStringList{fileAtteso()});
}

TEST_F(ProvaScontrino, UnUtenteInSolaLetturaNonEmette)
{
    const qint64 id = scontrino(11);
    riga(id, 1, QStringLiteral("A1"), QStringLiteral("PENNA"), 2, 1.50, 22);
    warf::TCorrispForm& f = finestra(utenteRistretto);
    f.AggiornaLista(QString::number(id));
    f.ApplicaDirittiUtente();
    EXPECT_FALSE(f.FrameCorrispEdit1_1->ButtonScontrino->isEnabled());
    // Calls the handler directly, past the disabled button: the handler has to refuse by itself,
    // before any dialog opens.
    conDialoghi([&] { warf::FrameCorrispEdit1_1ButtonScontrinoClick(f); });
    EXPECT_EQ(dialoghi, 0);
    EXPECT_TRUE(fileIn(scontrini).isEmpty());
}

// ---------------------------------------------------------------- pure pieces

TEST(FileScontrino, NomeImportiEQuantita)
{
    // The name is the date and time down to the millisecond, each part at fixed width. The next
    // case shows the zeros being kept: midnight and 7 milliseconds become "000000007".
    EXPECT_EQ(warf::NomeFileScontrino(QDateTime(QDate(2024, 1, 31), QTime(9, 30, 5, 123))),
              QStringLiteral("SCONTRINO20240131093005123.TXT"));
    EXPECT_EQ(warf::NomeFileScontrino(QDateTime(QDate(2024, 12, 1), QTime(0, 0, 0, 7))),
              QStringLiteral("SCONTRINO20241201000000007.TXT"));
    // Discounts apply one after the other: 10.00 less 10 per cent is 9.00, less 50 is 4.50, with
    // VAT 5.49; added together as 60 per cent they would give 4.88. The amount loses its sign, so
    // -1.00 is "122", and 0.004, being 0.4 hundredths, is "0". An exact half goes up.
    struct Caso {
        double prezzo, sconto, sconto2, sconto3, aliquota;
        const char* importo;
    };
    // Net price 12.345 after VAT gives 1234.50 hundredths, written 1235.
    for (const Caso& c : std::vector<Caso>{{10.11885246, 0, 0, 0, 22, "1235"},
                                           {1.50, 0, 0, 0, 22, "183"},
                                           {10.00, 10, 50, 0, 22, "549"},
                                           {-1.00, 0, 0, 0, 22, "122"},
                                           {0.004, 0, 0, 0, 0, "0"}}) {
        warf::TRigaScontrino r;
        r.PrezzoUnitario = c.prezzo;
        r.Sconto = c.sconto;
        r.Sconto2 = c.sconto2;
        r.Sconto3 = c.sconto3;
        r.Aliquota = c.aliquota;
        EXPECT_EQ(warf::ImportoScontrino(warf::PrezzoScontrino(r)), QString::fromLatin1(c.importo)) << c.prezzo;
    }
    // Every line ended by CR LF in Windows-1252: a character outside the
    // code page, a surrogate pair among them, is one "?", and so is a lone
    // surrogate.
    struct Testo {
        // The lines as composed and the bytes expected for them. An empty line still gets its CR
        // LF, while an empty list gives no bytes at all.
        QStringList righe;
        QByteArray byte;
    };
    for (const Testo& t : std::vector<Testo>{
             {{QStringLiteral("=\"/ (è €)")}, QByteArray("=\"/ (\xe8 \x80)\r\n")},
             {{QStringLiteral("=K"), QString(), QStringLiteral("ł\U0001F600x")}, QByteArray("=K\r\n\r\n??x\r\n")},
             {{QString(QChar(0xD83D)) + QStringLiteral("a") + QChar(0xDE00), QStringLiteral("™")},
              QByteArray("?a?\r\n\x99\r\n")},
             {{}, QByteArray()}}) {
        SCOPED_TRACE(t.righe.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(warf::TestoFileScontrino(t.righe), t.byte);
    }
}

// With two or more discounts, each follows an article of at least its
// amount: one equal to the whole article passes, a larger one is refused.
TEST(FileScontrino, UnoScontoPariAllArticoloPassaUnoMaggioreNo)
{
    // Quantity 1 makes price and amount agree, and the VAT flags are all set, so that the discount
    // rule is the one check these rows can fail.
    auto riga = [](int n, double importo) {
        warf::TRigaScontrino r;
        r.NRiga = n;
        r.Importo = importo;
        r.PrezzoUnitario = importo;
        r.Quantita = 1;
        r.ConCodiceIva = r.CodiceIvaEsiste = r.ConReparto = true;
        return r;
    };
    // The discount under test follows an article of 10. The later one of 5 after an article of 20
    // passes in both cases and is there to bring the discounts to two. An empty text means that
    // the rows are accepted.
    for (const auto& [sconto, esito] : {std::pair{-10.0, QString()}, std::pair{-10.01, warf::testi_scontrino::ScontoSenzaArticolo()}}) {
        SCOPED_TRACE(sconto);
        EXPECT_EQ(warf::ControllaRigheScontrino({riga(1, 10), riga(2, sconto), riga(3, 20), riga(4, -5)}), esito);
    }
}

TEST(FileScontrino, TestateDiDistinta)
{
    // A head has an opening and a closing mark of the same kind, "<**" with "**>" or "***" with
    // "***", then the number of kits, which may have a decimal comma.
    EXPECT_TRUE(warf::TestataKitScontrino(QStringLiteral("<**KIT01          *   **>2")));
    EXPECT_TRUE(warf::TestataKitScontrino(QStringLiteral("***KIT01          *   ***1,5")));
    EXPECT_FALSE(warf::TestataKitScontrino(QStringLiteral("***KIT01          *   ---1")));
    EXPECT_FALSE(warf::TestataKitScontrino(QStringLiteral("***KIT01          *   ###1")));
    // An opening of one kind with a closing of the other is no head, even though each mark is
    // valid in its own pair.
    EXPECT_FALSE(warf::TestataKitScontrino(QStringLiteral("<**KIT01          *   ***2")));
    // The rows that close a kit must not be taken for heads, or a kit's end would open another
    // one.
    EXPECT_FALSE(warf::TestataKitScontrino(QStringLiteral("***")));
    EXPECT_FALSE(warf::TestataKitScontrino(QStringLiteral("<*>")));
}

} // namespace
