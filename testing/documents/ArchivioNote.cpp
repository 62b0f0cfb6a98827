/*
 * Fills a test company's database with a small fixed set of customers, suppliers, articles,
 * document lines and types, and adds orders, notes and invoices to it by direct SQL. SetUp
 * declares the schemas, adds the users and inserts the common rows inside a named companyStep;
 * lineeFatture and ordiniFornitori are further steps that SetUp leaves out. The functions that
 * insert a document header draw its id from a generator and return it, and the row functions take
 * that id. Codes such as 1000, 2000 and DDT1 are written both in the common rows and in these
 * functions, so they must change together.
 */
#include "testing/documents/ArchivioNote.h"

#include <QDir>
#include <tuple>

#include "accounting/data/SchemaContabilita.h"
#include "articles/data/SchemaArticoli.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/customer_orders/data/SchemaOrdC.h"
#include "documents/invoices/data/SchemaFatture.h"
#include "documents/supplier_orders/data/SchemaOrdF.h"
#include "documents/transport_notes/data/SchemaDDT.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/data/Dataset.h"
#include "platform/data/MemTable.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempArchive.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace testing_support {

void CreaListinoProva(const QString& percorso, const QStringList& istruzioni)
{
    // The template holds the schema alone. The statements run later on the copy, so callers with
    // different rows share one template and their rows never reach it. A changed schema needs no
    // new name here, because the root key already holds the program's stamp.
    archiveFromTemplate(QStringLiteral("listino"), rootTemplateKey(QStringLiteral("listino")), percorso,
                        [](const QString& destinazione) {
                            plat::Database lis;
                            lis.databaseName = destinazione;
                            lis.params = ParametriArchivioProva();
                            lis.create();
                            warf::Schema s;
                            warf::DichiaraSchemaListinoFornitori(s);
                            warf::applySchema(lis, s);
                            // The archive has to be closed when this function returns, since the
                            // file is then copied as the template.
                            lis.disconnect();
                        });
    for (const QString& istruzione : istruzioni) EseguiSuArchivioProva(percorso, istruzione);
}

QString ArchivioNote::righeMemorizzate(const char* tabella, qint64 id)
{
    // Rows 1 with ART1 and 2 without an article give "1:ART1 2:". COALESCE keeps the second one:
    // joining NULL with || gives NULL, and LIST leaves NULLs out. The order comes from the inner
    // select. The table must link its rows by CODICEDOCUMENTO, so the invoice rows, inserted here
    // with CODICEFATTURA, do not fit.
    return val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT NRIGA || ':' || COALESCE(CODICEARTICOLO, '') AS R "
                              "FROM %1 WHERE CODICEDOCUMENTO = %2 ORDER BY NRIGA)")
                   .arg(QString::fromLatin1(tabella))
                   .arg(id));
}

void ArchivioNote::impostaCampo(plat::Dataset& t, int riga, const char* campo, const QVariant& v)
{
    // edit() and post() work on the current row, so the move comes first. riga goes to moveTo as
    // it is and is not matched against NRIGA.
    t.moveTo(riga);
    t.edit();
    if (v.isNull())
        t.fieldByName(QString::fromLatin1(campo)).clear();
    else
        t.fieldByName(QString::fromLatin1(campo)).setValue(v);
    t.post();
}

QStringList ElencoRigheSeriali(const plat::MemTable& t)
{
    QStringList r;
    for (int i = 0; i < t.recordCount(); ++i) {
        // Reads one field of row i as text, empty for NULL. The value is paired with its field's
        // type because plat::Value turns it into text by that type. The table must have the five
        // fields asked for below.
        auto v = [&](const char* c) {
            const int k = t.fieldIndex(QString::fromLatin1(c));
            const QVariant x = t.rowValue(i, k);
            return x.isNull() ? QString() : plat::Value{x, t.fieldDef(k).type}.asString();
        };
        // Article ART1 with no extension, quantity text 2 and serial S1 in row 1 reads "1 ART1/ 2
        // S1". The slash stays without an extension, so expected texts must include it; trimmed()
        // drops the space left by a missing serial.
        r << (v("NRIGA") + QLatin1Char(' ') + v("CODICEARTICOLO") + QLatin1Char('/') + v("ESTENSIONECODICE") +
              QLatin1Char(' ') + v("QUANTITAINCIFRE") + QLatin1Char(' ') + v("SERIALE"))
                 .trimmed();
    }
    return r;
}


namespace {

// Answers a complete SQL literal: D'Amico becomes 'D''Amico', and empty text becomes a bare NULL.
// Statements that use it must leave the placeholder unquoted, or NULL would turn into a
// four-letter text.
QString testoONull(const QString& s)
{
    return s.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

// Runs at the end of SetUp's step, after the rows it refers to: warehouse 1 and VAT code 22. The
// two order lines differ in that ORD2 is tied to warehouse 1 and ORD to none.
void ArchivioNote::ordiniClienti()
{
    sql(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDCLICONQORD, DECORDCLICONQEV) "
                       "VALUES ('ORC', 'Ordine cliente', 1, 1)"));
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('ORD', 'ORDC', 'ORDV', 4)"));
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) "
                       "VALUES ('ORD2', 'ORDC', 'ORD2V', 4, 1)"));
    // Each text is the open start of a VALUES list and the shared tail closes it: the first
    // becomes ('ORDV', 'ORD', 'Ordine di vendita', 'C', '1', 'ORC'). ORC is the CAUORD row
    // inserted above.
    for (const char* t : {"('ORDV', 'ORD', 'Ordine di vendita'", "('ORDP', 'ORD', 'Ordine pronto'",
                          "('ORD2V', 'ORD2', 'Ordine deposito'"})
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
                           "VALUES ") +
            QString::fromLatin1(t) + QStringLiteral(", 'C', '1', 'ORC')"));
    // Customer 1600 is inserted first because 1500 names it as INTESTATARIOFATTURA. Of the
    // customers inserted here and in SetUp, it is the one with BLOCCO set.
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE, BLOCCO) VALUES ('1600', 'Verdi Snc', '22', '1')"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE, INTESTATARIOFATTURA) "
                       "VALUES ('1500', 'Bianchi Srl', '22', '1600')"));
    for (const auto& [codice, descrizione, giacenza] :
         {std::tuple{"ART3", "Articolo tre", 10}, std::tuple{"ART4", "Articolo quattro", 5}}) {
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%2', 'PZ', 22)")
                .arg(QString::fromLatin1(codice), QString::fromLatin1(descrizione)));
        // %2 stands twice, so the quantity present equals the opening stock: 10 for ART3 and 5 for
        // ART4. ART1, from SetUp, is given no such row here.
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                           "GIACENZAINIZIALE) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', '', %2, %2)")
                .arg(QString::fromLatin1(codice), QString::number(giacenza)));
    }
}

qint64 ArchivioNote::ordine(const QString& linea, const QString& numeroDoc, const QDate& data, const QString& cliente,
                            const QString& tipo)
{
    // RDB$DATABASE has a single row, so GEN_ID advances once. The id is drawn before the insert
    // because SERDOC is built from it and the caller needs it to add rows.
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDORDCCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
    // With no type given, ORD2 takes ORD2V and any other line takes ORDV; ORDP has to be asked for
    // by name.
    const QString t = !tipo.isEmpty() ? tipo : linea == QLatin1String("ORD2") ? QStringLiteral("ORD2V") : QStringLiteral("ORDV");
    // SERDOC is the line followed by the id padded to five digits: line ORD and id 12 give
    // ORD00012. A longer id is not cut.
    sql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                       "FATTURATO, STAMPATO, SCARICATO, OPERATORE, SERDOC) VALUES (%1, %2, '%3', %4, %5, %6, 0, '0', 0, %7, %8)")
            .arg(QString::number(id), testoONull(linea), data.toString(QStringLiteral("yyyy-MM-dd")), testoONull(numeroDoc),
                 testoONull(t), testoONull(cliente), QString::number(utente),
                 testoONull(linea + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')))));
    return id;
}

void ArchivioNote::rigaOrdine(qint64 id, int nriga, const QString& codice, const QString& descrizione, double quantita,
                              double prezzo, int codIva, const QString& seriale, const QString& codiceCliFor)
{
    // The first arg() call fills %1 to %9 and the second fills the lowest placeholder left, %10;
    // values of the first call must therefore not contain a percent sign followed by a digit.
    // IMPORTO is quantity times price, so 2 at 10 gives 20.0000. The 'f' format writes a dot and
    // no exponent, as SQL needs, and a codIva of 0 means NULL.
    sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                       "PREZZOUNITARIO, IMPORTO, CODIVA, SERIALE, CODICEARTICOLOCLIFOR) "
                       "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
            .arg(QString::number(id), QString::number(nriga), testoONull(codice), testoONull(descrizione),
                 QString::number(quantita, 'f', 4), QString::number(prezzo, 'f', 4), QString::number(quantita * prezzo, 'f', 4),
                 codIva ? QString::number(codIva) : QStringLiteral("NULL"), testoONull(seriale))
            .arg(testoONull(codiceCliFor)));
}

void ArchivioNote::SetUp()
{
    warf::Schema s;
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraSchemaMagazzino(s);
    warf::DichiaraSchemaArticoli(s);
    warf::DichiaraSchemaCliFor(s);
    warf::DichiaraSchemaContabilita(s);
    warf::DichiaraSchemaDocumenti(s);
    warf::DichiaraSchemaDDT(s);
    warf::DichiaraSchemaOrdC(s);
    warf::DichiaraSchemaFatture(s);
    warf::DichiaraSchemaOrdF(s);
    // The ids are kept because ordine and ordineFornitore write utente as OPERATORE; it must be
    // set before either of them runs.
    utente = inst.addUser(QStringLiteral("mario"));
    secondoUtente = inst.addUser(QStringLiteral("luigi"));
    utenteRistretto = inst.addUser(QStringLiteral("ospite"), QString(), 250);
    // The body leaves its results in the database alone and sets no member of the fixture. The
    // schema has to be applied before the first insert.
    inst.companyStep(QStringLiteral("ArchivioNote"), [&] {
        inst.applyCompanySchema(s);
        sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
        // Each line names its default type: DDT1 has DDTV, linked to customers by 'C', and DCAR1
        // has DDTA, linked to suppliers by 'F'. nota writes these same names into its headers.
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('DDT1', 'DDT', 'DDTV', 4)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('DCAR1', 'DCAR', 'DDTA', 4)"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                           "VALUES ('DDTV', 'DDT1', 'DDT di vendita', 'C', '1')"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                           "VALUES ('DDTA', 'DCAR1', 'DDT di acquisto', 'F', '1')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22%')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (4, 4, 'Iva 4%')"));
        // Customer 1000 and supplier 2000 are the parties that nota and testataFattura put in
        // their documents.
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('1000', 'Rossi Spa', '22')"));
        sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('2000', 'Fornitori Srl', '22')"));
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'ART1', 'Articolo uno', 'PZ', 22)"));
        ordiniClienti();
    });
    // The current folder and XDG_STATE_HOME belong to the whole process, so the old values are
    // read before they are replaced, and TearDown puts them back.
    vecchiaCartella = QDir::currentPath();
    QDir::setCurrent(inst.companyFolder());
    vecchioStato = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", inst.companyFolder().toLocal8Bit());
}

void ArchivioNote::TearDown()
{
    QDir::setCurrent(vecchiaCartella);
    // An empty saved value means the variable was unset or empty before; either way it is removed.
    if (vecchioStato.isEmpty()) qunsetenv("XDG_STATE_HOME");
    else qputenv("XDG_STATE_HOME", vecchioStato);
}

double ArchivioNote::numero(const QString& s)
{
    return val(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

void ArchivioNote::articolo(const QString& codice, const QString& estensione, const QString& altro,
                           const QString& valori)
{
    // altro and valori are raw SQL lists that must match one for one: altro "A, B" needs valori
    // such as "1, 'x'", with the quotes already in it. codice is used twice, as the code and after
    // "Descr" in the description. codice and estensione go in as they are, so an apostrophe must
    // come already doubled.
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA%1) VALUES "
                       "(GEN_ID(IDANAMAGCOUNTER, 1), '%2', %3, 'Descr %2', 'PZ', 22%4)")
            .arg(altro.isEmpty() ? QString() : QStringLiteral(", ") + altro, codice,
                 estensione.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + estensione + QLatin1Char('\''),
                 valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
}

void ArchivioNote::impostazione(const QString& nome, const QString& testo, int utenteRiga)
{
    // A utenteRiga of 0 stores NULL, a row without a user. nome and testo go in unescaped, so an
    // apostrophe must come already doubled.
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2', %3)")
            .arg(nome, testo, utenteRiga ? QString::number(utenteRiga) : QStringLiteral("NULL")));
}

qint64 ArchivioNote::nota(bool carico, const QString& numeroDoc, const QDate& data)
{
    // carico switches a whole set of names together: table, generator, party column, line, type
    // and party code. A load note uses DDTCAR, DCAR1, DDTA and supplier 2000; the other kind uses
    // DDT, DDT1, DDTV and customer 1000. Mixing them would link a note to the wrong kind of party.
    const QString tabella = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    const QString id = val(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                               .arg(carico ? QStringLiteral("IDDDTCARCOUNTER") : QStringLiteral("IDDDTCOUNTER")));
    // Firebird reads a date with slashes month first, so 3 February 2025 must be written
    // 02/03/2025.
    sql(QStringLiteral("INSERT INTO %1 (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, %2, SCARICATO, FATTURATO) "
                       "VALUES (%3, '%4', '%5', %6, '%7', '%8', 0, 0)")
            .arg(tabella, carico ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE"), id,
                 carico ? QStringLiteral("DCAR1") : QStringLiteral("DDT1"), data.toString(QStringLiteral("MM/dd/yyyy")),
                 numeroDoc.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + numeroDoc + QLatin1Char('\''),
                 carico ? QStringLiteral("DDTA") : QStringLiteral("DDTV"),
                 carico ? QStringLiteral("2000") : QStringLiteral("1000")));
    return id.toLongLong();
}

void ArchivioNote::lineeFatture()
{
    // Must run before testataFattura is used, since the lines and types its headers name are
    // inserted here. FT1 has two types, FTV by default and NCV; testataFattura writes FTV, so a
    // credit note needs its type changed afterwards.
    inst.companyStep(QStringLiteral("ArchivioNote.Fatture"), [&] {
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FT1', 'FT', 'FTV', 4)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FCAR1', 'FCAR', 'FTA', 4)"));
        for (const char* t : {"('FTV', 'FT1', 'Fattura di vendita', 'C'", "('NCV', 'FT1', 'Nota di credito', 'C'",
                              "('FTA', 'FCAR1', 'Fattura di acquisto', 'F'"})
            sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) VALUES ") +
                QString::fromLatin1(t) + QStringLiteral(", '1')"));
    });
}

qint64 ArchivioNote::testataFattura(bool acquisto, const QString& numeroDoc, const QDate& data)
{
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                              .arg(acquisto ? QStringLiteral("IDFATTURECARCOUNTER") : QStringLiteral("IDFATTURECOUNTER")))
                          .toLongLong();
    // %1 and %2 are a table and a column name, which SQL does not take as parameters, so the
    // statement is put together as text. The two expense columns get 0 because a NULL term would
    // make a whole SQL sum NULL.
    sql(QStringLiteral("INSERT INTO %1 (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, %2, SCARICATO, PAGATO, "
                       "STAMPATO, REGISTRATO, SPESETRASPORTO, SPESEIMBALLO) VALUES (%3, '%4', '%5', %6, '%7', '%8', 0, '0', "
                       "'0', '0', 0, 0)")
            .arg(acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE"),
                 acquisto ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE"), QString::number(id),
                 acquisto ? QStringLiteral("FCAR1") : QStringLiteral("FT1"), data.toString(QStringLiteral("yyyy-MM-dd")),
                 testoONull(numeroDoc), acquisto ? QStringLiteral("FTA") : QStringLiteral("FTV"),
                 acquisto ? QStringLiteral("2000") : QStringLiteral("1000")));
    return id;
}

void ArchivioNote::rigaFattura(bool acquisto, qint64 id, int nriga, const QString& codice, const QString& descrizione,
                               double quantita, double prezzo, int codIva)
{
    // Invoice rows use CODICEFATTURA and QUANTITA where order and note rows use CODICEDOCUMENTO
    // and QUANTITAINCIFRE, so the statements cannot be shared.
    sql(QStringLiteral("INSERT INTO %1 (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, "
                       "IMPORTO, CODIVA) VALUES (%2, %3, %4, %5, %6, %7, %8, %9)")
            .arg(acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"), QString::number(id),
                 QString::number(nriga), testoONull(codice), testoONull(descrizione), QString::number(quantita, 'f', 4),
                 QString::number(prezzo, 'f', 4), QString::number(quantita * prezzo, 'f', 4),
                 codIva ? QString::number(codIva) : QStringLiteral("NULL")));
}

void ArchivioNote::riga(bool carico, qint64 id, int nriga, const QString& codice, const QString& descrizione,
                        double quantita, double prezzo, int codIva)
{
    // The quotes around code and description stand in the statement, unlike in rigaFattura: empty
    // text is sent as '' rather than NULL, and an apostrophe must come already doubled.
    sql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                       "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, %3, '%4', '%5', %6, %7, %8, %9)")
            .arg(carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"), QString::number(id),
                 QString::number(nriga), codice, descrizione, QString::number(quantita, 'f', 4),
                 QString::number(prezzo, 'f', 4), QString::number(quantita * prezzo, 'f', 4),
                 codIva ? QString::number(codIva) : QStringLiteral("NULL")));
}

void ArchivioNote::ordiniFornitori()
{
    inst.companyStep(QStringLiteral("ArchivioNote.OrdiniFornitori"), [&] {
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('OFA', 'ORDF', 'OFAV', 4)"));
        // OFB is tied to warehouse 1 and has MOVSUSTAMPA set; OFA has neither, so the two lines
        // cover both cases.
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO, MOVSUSTAMPA) "
                           "VALUES ('OFB', 'ORDF', 'OFBV', 4, 1, '1')"));
        for (const char* t : {"('OFAV', 'OFA', 'Ordine fornitore'", "('OFBV', 'OFB', 'Ordine deposito'"})
            sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) VALUES ") +
                QString::fromLatin1(t) + QStringLiteral(", 'F', '1')"));
        // The name holds an acute accent, not an apostrophe, so it needs no doubling in SQL. It is
        // outside ASCII, hence fromUtf8.
        sql(QString::fromUtf8("INSERT INTO FORNITO (CODICE, RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA, CODIVAABITUALE) "
                              "VALUES ('2100', 'D´Amico Spa', 'Via Roma', '5', '20100', 'Milano', 'MI', '22')"));
        // Orders 0003 and 0017 fall in the current year whenever the step is built, while 0007 and
        // 0018 keep fixed dates in 2025.
        const QDate inizioAnno(QDate::currentDate().year(), 1, 1);
        const qint64 tre = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"), inizioAnno);
        // The same article stands on two rows with different prices, 2 at 10 and 3 at 5, for a
        // total of 35. Order 0017 below gets no rows.
        rigaOrdineFornitore(tre, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
        rigaOrdineFornitore(tre, 2, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 3, 5);
        ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"), inizioAnno, QStringLiteral("2100"));
        const qint64 sette = ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0007"), QDate(2025, 2, 10));
        // Set by an update because ordineFornitore inserts SCARICATO as 0.
        sql(QStringLiteral("UPDATE ORDF SET SCARICATO = 3 WHERE ID = %1").arg(sette));
        const qint64 diciotto =
            ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0018"), QDate(2025, 2, 12), QStringLiteral("2100"));
        sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, NOMEFILE, TIPO) "
                           "VALUES (GEN_ID(IDDOCESTERNICOUNTER, 1), 1, 'offerta.pdf', 1)"));
        // GEN_ID with step 0 reads the generator without advancing it, which gives the id of the
        // DOCESTERNI row just inserted. Drawing another id between the two statements would link
        // the wrong document.
        sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                           "VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), GEN_ID(IDDOCESTERNICOUNTER, 0), 1, 'OrdF', %1)")
                .arg(diciotto));
    });
}

qint64 ArchivioNote::ordineFornitore(const QString& linea, const QString& numeroDoc, const QDate& data,
                                     const QString& fornitore, const QString& tipo)
{
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDORDFCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
    // The default type is the line plus V: OFA gives OFAV and OFB gives OFBV. A line without a
    // type of that form needs tipo.
    const QString t = !tipo.isEmpty() ? tipo : linea + QLatin1Char('V');
    // The supplier's code goes into CODICECLIENTE, the column name ORDF shares with ORDC. SERDOC
    // is built as in ordine: line OFA and id 7 give OFA00007.
    sql(QStringLiteral("INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                       "FATTURATO, STAMPATO, SCARICATO, OPERATORE, SERDOC) VALUES (%1, %2, '%3', %4, %5, %6, 0, '0', 0, %7, %8)")
            .arg(QString::number(id), testoONull(linea), data.toString(QStringLiteral("yyyy-MM-dd")), testoONull(numeroDoc),
                 testoONull(t), testoONull(fornitore), QString::number(utente),
                 testoONull(linea + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')))));
    return id;
}

void ArchivioNote::rigaOrdineFornitore(qint64 id, int nriga, const QString& codice, const QString& descrizione,
                                       double quantita, double prezzo, int codIva)
{
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                       "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
            .arg(QString::number(id), QString::number(nriga), testoONull(codice), testoONull(descrizione),
                 QString::number(quantita, 'f', 4), QString::number(prezzo, 'f', 4), QString::number(quantita * prezzo, 'f', 4),
                 codIva ? QString::number(codIva) : QStringLiteral("NULL")));
}

qint64 ArchivioNote::idOrdineFornitore(const QString& linea, const QString& numeroDoc)
{
    // ordiniFornitori keeps the ids of its orders in local variables, so this is the way to reach
    // them later, for example with OFB and 0003. Line and number together must pick out one order.
    return val(QStringLiteral("SELECT ID FROM ORDF WHERE LINEA = '%1' AND NDOCUMENTO = '%2'").arg(linea, numeroDoc)).toLongLong();
}

} // namespace testing_support
