/*
 * Moves document rows between a dataset and outside files. Import reads a CSV file or a database
 * table into TRigaFileRighe records whose figures are still text, which NumeroFileRighe can
 * convert. Export works in two steps: RecordCsvRighe, the Foglio functions and RigheLogistica
 * build the records in memory, then ScriviCsvRighe, ScriviFoglioRighe and ScriviRigheTesto put
 * them on disk. Article lookups reach the sheet builders as callbacks, so the builders need no
 * database. A separate group finds the desktop's mail program and builds the arguments that open a
 * message with an attachment.
 */
#include "documents/core/righe/FileRighe.h"

#include "documents/core/rows/ColonneRighe.h"
#include "documents/core/rows/ModelloRighe.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <cmath>

#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileCSV.h"
#include "framework/util/TestoFTE.h"
#include "platform/data/Dataset.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/report/Spreadsheet.h"

namespace warf {

namespace C = ColonneFileRighe;

// ---------------------------------------------------------------- names

QString EstensioneExportRighe(TTipoExportRighe tipo)
{
    // A type without a case of its own falls to .csv, so a new spreadsheet type has to be listed
    // here.
    switch (tipo) {
    case TTipoExportRighe::Excel:
    case TTipoExportRighe::ExcelEsteso:
    case TTipoExportRighe::ExcelSeriali:
    case TTipoExportRighe::UbicazioniCodici: return QStringLiteral(".xls");
    case TTipoExportRighe::XmlAtom: return QStringLiteral(".xml");
    default: return QStringLiteral(".csv");
    }
}

// Swaps the last extension for the one of the export type and leaves the folder part as typed.
// "/tmp/ordine.12.txt" as Excel has its last dot at index 9 of the name, so the base is
// "ordine.12" and the result "/tmp/ordine.12.xls". A dot at index 0 is not taken as an extension:
// ".righe" becomes ".righe.xls".
QString NomeFileExportRighe(const QString& scelto, TTipoExportRighe tipo)
{
    const QFileInfo fi(scelto);
    const QString nome = fi.fileName();
    const int punto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = punto > 0 ? nome.left(punto) : nome;
    const QString cartella = scelto.left(scelto.size() - nome.size());
    return cartella + base + EstensioneExportRighe(tipo);
}

// ---------------------------------------------------------------- reading

bool LeggiRigaFileRighe(const QStringList& campi, bool prezziSconti, TRigaFileRighe& riga)
{
    // Positions count from 1, as in the file layout shown to the user. A short line yields empty
    // text for the fields it lacks instead of reading past the list.
    auto campo = [&](int n) { return n - 1 < campi.size() ? campi.at(n - 1) : QString(); };
    riga.Codice = campo(1);
    riga.Estensione = campo(2);
    riga.Quantita = campo(3);
    if (prezziSconti) {
        riga.Prezzo = campo(4);
        riga.Sconto = campo(5);
        riga.Sconto2 = campo(6);
        riga.Sconto3 = campo(7);
    } else {
        // Cleared rather than left alone, so a record reused by the caller cannot carry the prices
        // of an earlier line.
        riga.Prezzo.clear();
        riga.Sconto.clear();
        riga.Sconto2.clear();
        riga.Sconto3.clear();
    }
    // A line counts as a row when it has both a code and a quantity. The quantity is not checked
    // for being a number here, so "abc" passes and has to be caught when it is converted.
    return !riga.Codice.isEmpty() && !riga.Quantita.isEmpty();
}

std::vector<TRigaFileRighe> LeggiFileRighe(const QString& percorso, bool prezziSconti)
{
    TFileCSVRead f;
    f.NomeFile = percorso;
    f.Windows1252SeNonUtf8 = true;
    std::vector<TRigaFileRighe> righe;
    f.Apri();
    for (; !f.Fine; f.Successiva()) {
        QStringList campi;
        for (int i = 0; i < f.NumeroCampi(); ++i) campi << f.Campo(i);
        TRigaFileRighe r;
        // The number comes from the reader, not from the size of the result, so skipped lines
        // leave gaps and a message about a row can point to its place in the file.
        r.NumeroRiga = f.NumeroRiga;
        if (LeggiRigaFileRighe(campi, prezziSconti, r)) righe.push_back(r);
    }
    f.Chiudi();
    return righe;
}

// Accepts an optional sign, digits and a decimal comma: "12", "12,", ",5" and "+3,25" pass.
// "1.234,50" and "1e3" are refused, since neither grouping nor exponents match the pattern.
// `valore` is written on success alone, so the caller's value survives a refusal.
bool NumeroFileRighe(const QString& testo, double& valore)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = testo.trimmed();
    if (!re.match(t).hasMatch()) return false;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) return false;
    valore = v;
    return true;
}

QString TestoNumeroNonValido(const QString& testo)
{
    return QString::fromUtf8("'%1' non è un valore numerico valido").arg(testo);
}

std::vector<TRigaFileRighe> LeggiTabellaRighe(plat::Database& db, plat::Transaction& tr, const QString& tabella)
{
    QStringList elenco;
    ElencoTabelleTr(elenco, db, tr);
    const QString nome = tabella.trimmed();
    // A table name cannot be passed as a query parameter, so it must match an existing table
    // exactly, case included, before it is quoted into the SELECT. An empty name or one not in the
    // list throws.
    if (nome.isEmpty() || !elenco.contains(nome))
        throw plat::DbError(QStringLiteral("La tabella \"%1\" non è fra le tabelle dell'archivio").arg(tabella));
    plat::Statement st(&db, &tr);
    // The statement holds a quoted name and no parameters, so the search for parameters in its
    // text is switched off.
    st.paramCheck = false;
    st.setSql(QStringLiteral("SELECT * FROM ") + delimitedIdentifier(nome));
    std::vector<TRigaFileRighe> righe;
    int n = 0;
    for (st.execQuery(); !st.eof(); st.next()) {
        ++n;
        // Columns are taken by position: code, extension, quantity. A table with fewer columns
        // gives empty text, and trimming makes a value of blanks count as empty in the test below.
        auto testo = [&](int i) { return i < st.fieldCount() ? st.field(i).asString().trimmed() : QString(); };
        TRigaFileRighe r;
        // `n` also counts the records skipped below, so the number is the record's place in the
        // query result.
        r.NumeroRiga = n;
        r.Codice = testo(0);
        r.Estensione = testo(1);
        r.Quantita = testo(2);
        if (r.Codice.isEmpty() || r.Quantita.isEmpty()) continue;
        righe.push_back(r);
    }
    st.close();
    return righe;
}

// ---------------------------------------------------------------- writing

QString TestoValoreRiga(const plat::Dataset& righe, int riga, const QString& colonna)
{
    // A column the dataset lacks and a null value both give empty text, so callers can ask for
    // optional columns without testing first. The field's type goes with the raw value because the
    // conversion to text works from both.
    const int i = righe.fieldIndex(colonna);
    if (i < 0) return QString();
    const QVariant v = righe.rowValue(riga, i);
    if (v.isNull() || !v.isValid()) return QString();
    return plat::Value{v, righe.fieldDef(i).type}.asString();
}

namespace {

// Gives a number rounded to `decimali` places, halves away from zero: 2.346 with 2 decimals
// becomes 234.6, then 235, then 2.35. A missing column or a null stays a null value and does not
// turn into 0.
QVariant numeroRiga(const plat::Dataset& righe, int riga, const QString& colonna, int decimali)
{
    const int i = righe.fieldIndex(colonna);
    if (i < 0) return QVariant();
    const QVariant v = righe.rowValue(riga, i);
    if (v.isNull() || !v.isValid()) return QVariant();
    const double d = plat::Value{v, righe.fieldDef(i).type}.asFloat();
    const double scala = std::pow(10.0, decimali);
    return std::round(d * scala) / scala;
}

// Returns text, and unlike numeroRiga turns a missing column or a null into "0,00", so the price
// cells of the extended sheets are not left blank.
QString dueDecimali(const plat::Dataset& righe, int riga, const QString& colonna)
{
    const int i = righe.fieldIndex(colonna);
    double d = 0;
    if (i >= 0) {
        const QVariant v = righe.rowValue(riga, i);
        if (!v.isNull() && v.isValid()) d = plat::Value{v, righe.fieldDef(i).type}.asFloat();
    }
    // Two decimals, decimal comma, no grouping: 1234,5 is "1234,50".
    return QString::number(d, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Puts the fields in the order LeggiRigaFileRighe reads them, so an exported file can be imported
// again: three fields, or seven with price and discounts. The two must change together. Rows
// without a code are left out, as the import would skip them.
std::vector<QStringList> RecordCsvRighe(const plat::Dataset& righe, bool prezziSconti, const QString& colonnaQuantita)
{
    std::vector<QStringList> out;
    for (int r = 0; r < righe.recordCount(); ++r) {
        if (TestoValoreRiga(righe, r, C::Codice).isEmpty()) continue;
        QStringList v{TestoValoreRiga(righe, r, C::Codice), TestoValoreRiga(righe, r, C::Estensione),
                      TestoValoreRiga(righe, r, colonnaQuantita)};
        if (prezziSconti)
            v << TestoValoreRiga(righe, r, C::Prezzo) << TestoValoreRiga(righe, r, C::Sconto)
              << TestoValoreRiga(righe, r, C::Sconto2) << TestoValoreRiga(righe, r, C::Sconto3);
        out.push_back(v);
    }
    return out;
}

void ScriviCsvRighe(const QString& percorso, const std::vector<QStringList>& record, bool windows1252)
{
    TFileCSVWrite f;
    f.NomeFile = percorso;
    f.Windows1252 = windows1252;
    f.Apri(true);
    for (const QStringList& r : record) {
        // The writer is filled field by field for one row at a time, so it is emptied before each
        // record; otherwise a shorter record could keep fields of the one before.
        f.SvuotaRiga();
        for (int i = 0; i < r.size(); ++i) f.ImpostaCampo(i, r.at(i));
        // Every value is followed by the separator: an empty last field.
        f.ImpostaCampo(int(r.size()), QString());
        f.ScriviRiga();
    }
    f.Chiudi();
}

// One column list drives both titles and cells, which keeps them aligned when the price or serial
// columns are switched on. `colonnaQuantita` names the dataset column that supplies the quantity.
TFoglioRighe FoglioBaseRighe(const plat::Dataset& righe, bool prezziSconti, bool seriali,
                             const std::function<QString(const QString&)>& titolo, const QString& colonnaQuantita)
{
    struct Col {
        QString nome;
        int decimali;   // -1: text
        int larghezza;
    };
    // The third value is the greatest text length and is used for text columns alone; numeric
    // columns carry 0 there and use the decimals instead.
    std::vector<Col> colonne{{C::Codice, -1, 30}, {C::Estensione, -1, 3}, {colonnaQuantita, 2, 0}};
    if (prezziSconti)
        for (const Col& c : {Col{C::Prezzo, 6, 0}, Col{C::Sconto, 3, 0}, Col{C::Sconto2, 3, 0}, Col{C::Sconto3, 3, 0}})
            colonne.push_back(c);
    if (seriali) colonne.push_back({C::Seriale, -1, 40});
    TFoglioRighe f;
    for (const Col& c : colonne) {
        const QString t = titolo ? titolo(c.nome) : QString();
        // The column's own name stands in when there is no title function or it answers with
        // nothing, so no column goes untitled.
        f.Titoli << (t.isEmpty() ? c.nome : t);
    }
    for (int r = 0; r < righe.recordCount(); ++r) {
        if (TestoValoreRiga(righe, r, C::Codice).isEmpty()) continue;
        std::vector<QVariant> rec;
        for (const Col& c : colonne) {
            if (c.decimali < 0) {
                QString t = TestoValoreRiga(righe, r, c.nome);
                // Longer text is cut, not refused: an extension "ABCD" is written as "ABC".
                t.truncate(c.larghezza);
                rec.push_back(t);
            } else {
                rec.push_back(numeroRiga(righe, r, c.nome, c.decimali));
            }
        }
        f.Record.push_back(std::move(rec));
    }
    return f;
}

TFoglioRighe FoglioEstesoRighe(const plat::Dataset& righe, const QString& numero, const QString& data,
                               int codiceEsportazione,
                               const std::function<QString(const QString&, const QString&)>& codice2)
{
    TFoglioRighe f;
    f.Titoli << QStringLiteral("Nr._Ordine") << QStringLiteral("Data_ordine");
    // 0 gives the second code alone, 1 the code with its extension, 2 all three columns, and
    // another value none of them. The same two flags guard the titles and the cells, which must
    // stay in the same order.
    const bool conCodice = codiceEsportazione == 1 || codiceEsportazione == 2;
    const bool conCodice2 = codiceEsportazione == 0 || codiceEsportazione == 2;
    if (conCodice) f.Titoli << QStringLiteral("Codice_Articolo") << QStringLiteral("Estensione_Codice");
    if (conCodice2) f.Titoli << QStringLiteral("Codice_2");
    f.Titoli << QStringLiteral("Seriale") << QStringLiteral("Descrizione_articolo") << QString::fromUtf8("Quantità_ordinata")
             << QStringLiteral("Prezzo_unitario_lordo") << QStringLiteral("Primo_sconto")
             << QStringLiteral("Secondo_sconto") << QStringLiteral("Terzo_sconto") << QStringLiteral("Importo");
    // Rows without a code are kept here, unlike in FoglioBaseRighe.
    for (int r = 0; r < righe.recordCount(); ++r) {
        std::vector<QVariant> rec{numero.left(8), data.left(10)};
        const QString codice = TestoValoreRiga(righe, r, C::Codice);
        const QString estensione = TestoValoreRiga(righe, r, C::Estensione);
        if (conCodice) {
            rec.push_back(codice.left(30));
            rec.push_back(estensione.left(30));
        }
        // The callback runs only for a row with a code and when one was supplied; otherwise the
        // cell is empty but still pushed, so the later cells do not shift left.
        if (conCodice2) rec.push_back(codice.isEmpty() || !codice2 ? QString() : codice2(codice, estensione).left(30));
        rec.push_back(TestoValoreRiga(righe, r, C::Seriale).left(40));
        rec.push_back(TestoValoreRiga(righe, r, C::Descrizione).left(50));
        // The ordered quantity is a whole number: a fraction cannot go in.
        const QString q = TestoValoreRiga(righe, r, C::Quantita);
        if (q.isEmpty()) {
            rec.push_back(QVariant());
        } else {
            double d = 0;
            // A quantity such as 2,5 throws and abandons the whole sheet, because the records are
            // returned only at the end. An empty quantity gives an empty cell instead.
            if (!plat::strToFloat(q, d) || d != std::trunc(d))
                throw plat::DatasetError(QStringLiteral("'%1' non è un valore intero valido").arg(q));
            rec.push_back(qint64(d));
        }
        for (const QString& c : {C::Prezzo, C::Sconto, C::Sconto2, C::Sconto3, C::Importo})
            rec.push_back(dueDecimali(righe, r, c));
        f.Record.push_back(std::move(rec));
    }
    return f;
}

// Builds the sheet with fixed columns, thirteen titles and thirteen cells a row, whatever
// `codiceEsportazione` is. That number decides only whether the other party's code is looked up.
TFoglioRighe FoglioEstesoNotaRighe(const plat::Dataset& righe, const TNotaFoglioEsteso& nota, int codiceEsportazione,
                                   const std::function<QString(int riga)>& codiceCliFor)
{
    TFoglioRighe f;
    f.Titoli << QStringLiteral("Nostro_nr._Ordine") << QStringLiteral("Vostro_cod._articolo")
             << QStringLiteral("Descrizione_articolo") << QString::fromUtf8("Quantità_ordinata")
             << QStringLiteral("Prezzo_unitario_lordo") << QStringLiteral("Primo_sconto")
             << QStringLiteral("Secondo_sconto") << QStringLiteral("Terzo_sconto") << QStringLiteral("Data_invio_ordine")
             << QStringLiteral("Data_riferimento_ordine") << QStringLiteral("Data_consegna")
             << QStringLiteral("Nostro_codice_articolo") << QStringLiteral("Commenti");
    const bool conCodice2 = codiceEsportazione == 0 || codiceEsportazione == 2;
    for (int r = 0; r < righe.recordCount(); ++r) {
        const QString codice = TestoValoreRiga(righe, r, C::Codice);
        // The callback takes the row index, not the code. With 0 or 2 it is asked for the code;
        // when it has none, or with another number, the row's own code fills the column.
        QString loro = conCodice2 && codiceCliFor ? codiceCliFor(r) : QString();
        if (loro.isEmpty()) loro = codice;
        std::vector<QVariant> rec{nota.Numero.left(8), loro.left(14), TestoValoreRiga(righe, r, C::Descrizione).left(42)};
        const int iq = righe.fieldIndex(nota.ColonnaQuantita);
        const QVariant q = iq >= 0 ? righe.rowValue(r, iq) : QVariant();
        if (q.isNull() || !q.isValid())
            rec.push_back(QVariant());
        else
            rec.push_back(qint64(std::round(plat::Value{q, righe.fieldDef(iq).type}.asFloat())));
        for (const QString& c : {C::Prezzo, C::Sconto, C::Sconto2, C::Sconto3}) rec.push_back(dueDecimali(righe, r, c));
        rec.push_back(nota.Invio);
        rec.push_back(nota.Data.isValid() ? QVariant(nota.Data) : QVariant());
        // The delivery date column has a title but no value, and the empty cell keeps the article
        // code and the comments under their own titles.
        rec.push_back(QVariant());
        rec.push_back(codice.left(14));
        rec.push_back(nota.Commenti.left(32));
        f.Record.push_back(std::move(rec));
    }
    return f;
}

QString Codice2Articolo(plat::Database& db, plat::Transaction& tr, const QString& codice, const QString& estensione)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    // An article without extension may be stored with null or with empty text, and a comparison
    // with = does not match null, so this case has its own query. An article not found gives empty
    // text, the same as one without a second code.
    if (estensione.isEmpty()) {
        st.setSql(QStringLiteral("SELECT CODICE2 FROM ANAMAG WHERE CODICE = :CODICE AND "
                                 "(ESTENSIONE IS NULL OR ESTENSIONE = '')"));
    } else {
        st.setSql(QStringLiteral("SELECT CODICE2 FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE = :ESTENSIONE"));
        st.setParam(QStringLiteral("ESTENSIONE"), estensione);
    }
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    const QString r = st.eof() ? QString() : st.field(0).asString().trimmed();
    st.close();
    return r;
}

TFoglioRighe FoglioUbicazioniRighe(const plat::Dataset& righe, bool ordinaCodice2,
                                   const std::function<TArticoloUbicazione(const QString&, const QString&)>& articolo)
{
    TFoglioRighe f;
    f.Titoli << QStringLiteral("Ubicazione") << QStringLiteral("Codice1") << QStringLiteral("Codice2")
             << QStringLiteral("Descrizione") << QStringLiteral("UDM") << QStringLiteral("Quantita");
    for (int r = 0; r < righe.recordCount(); ++r) {
        const QString codice = TestoValoreRiga(righe, r, C::Codice);
        QString ubicazione = TestoValoreRiga(righe, r, QStringLiteral("UBICAZIONE"));
        QString codice2 = TestoValoreRiga(righe, r, QStringLiteral("CODICEARTICOLOCLIFOR"));
        // The row's own values win, and the article is looked up just when one of the two is
        // missing. A row with a location but no second code takes Codice2 from the article and
        // keeps its location.
        if ((codice2.isEmpty() || ubicazione.isEmpty()) && articolo) {
            const TArticoloUbicazione a = articolo(codice, TestoValoreRiga(righe, r, C::Estensione));
            if (codice2.isEmpty()) codice2 = a.Codice2;
            if (ubicazione.isEmpty()) ubicazione = a.Ubicazione;
        }
        f.Record.push_back({ubicazione.left(20), codice.left(20), codice2.left(20),
                            TestoValoreRiga(righe, r, C::Descrizione).left(50),
                            TestoValoreRiga(righe, r, QStringLiteral("UDM")).left(4), numeroRiga(righe, r, C::Quantita, 2)});
    }
    if (ordinaCodice2)
        std::stable_sort(f.Record.begin(), f.Record.end(), [](const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
            return a[2].toString().compare(b[2].toString(), Qt::CaseInsensitive) < 0;
        });
    return f;
}

TArticoloUbicazione ArticoloUbicazione(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                       const QString& estensione, const QString& magazzino, const QString& apertura)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    // The conditions on warehouse and opening sit in the join, so an article without a PROGMAG
    // record still returns its CODICE2 with a null location; in the WHERE clause they would drop
    // it. IS NOT DISTINCT FROM pairs a null extension with a null one, which = would not do.
    st.setSql(QStringLiteral("SELECT A.CODICE2, B.UBICAZIONE FROM ANAMAG A LEFT JOIN PROGMAG B ON "
                             "B.CODICE = A.CODICE AND B.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONE "
                             "AND B.MAGAZZINO = :MAGAZZINO AND B.IDAPERTURA = :APERTURA "
                             "WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = :ESTENSIONE"));
    // Both columns are compared as numbers, and text that is not a whole number converts to 0.
    st.setParam(QStringLiteral("MAGAZZINO"), magazzino.trimmed().toLongLong());
    st.setParam(QStringLiteral("APERTURA"), apertura.trimmed().toLongLong());
    st.setParam(QStringLiteral("CODICE"), codice);
    st.setParam(QStringLiteral("ESTENSIONE"), estensione);
    st.execQuery();
    TArticoloUbicazione a;
    if (!st.eof()) {
        a.Codice2 = st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
        a.Ubicazione = st.field(1).isNull() ? QString() : st.field(1).asString().trimmed();
    }
    st.close();
    return a;
}

void ScriviFoglioRighe(const QString& percorso, const TFoglioRighe& foglio)
{
    // Turns the writer's false result into an exception carrying its message, so callers handle
    // one kind of failure as with ScriviRigheTesto.
    QString errore;
    if (!plat::report::writeSpreadsheet(percorso, QStringLiteral("Foglio1"), foglio.Titoli, foglio.Record, foglio.Formati,
                                        &errore))
        throw ErroreIO(errore);
}

QStringList RigheLogistica(plat::Database& db, plat::Transaction& tr, const TTabelleLogistica& t, qint64 id)
{
    // Table and column names cannot be query parameters, so each goes through checkedIdentifier
    // before it is placed in the SQL; the document key stays a parameter.
    const QString testata = checkedIdentifier(t.Testata), righe = checkedIdentifier(t.Righe),
                  documento = checkedIdentifier(t.ColonnaDocumento), persone = checkedIdentifier(t.Persone),
                  persona = checkedIdentifier(t.ColonnaPersona);
    // The heading has fourteen names in the order of `valori` below, and like the data lines it
    // ends with a separator. Adding a column means changing the heading, the SELECT and the list.
    QStringList out{QStringLiteral("DATADOCUMENTO;NDOCUMENTO;CODICECLIENTE;RAGSOC;INDIRIZZO;CAP;CITTA;PROVINCIA;"
                                   "NAZIONE;TELEFONO1;TELEFONO2;EMAIL;CODICEARTICOLO;QUANTITAINCIFRE;")};
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    // The left joins keep the document when its person is unknown, with empty address fields. A
    // document without rows comes back as one record with a null article code, which the loop
    // skips, leaving the heading alone.
    st.setSql(QStringLiteral("SELECT D.DATADOCUMENTO, D.NDOCUMENTO, D.%1, P.RAGSOC, P.INDIRIZZO, P.NUMEROCIVICO, "
                             "P.CAP, P.CITTA, P.PROVINCIA, P.NAZIONE, P.TELEFONO1, P.TELEFONO2, P.EMAIL, "
                             "R.CODICEARTICOLO, R.QUANTITAINCIFRE\n"
                             "FROM %2 D LEFT JOIN %3 P ON P.CODICE = D.%1\n"
                             "LEFT JOIN %4 R ON R.%5 = D.ID\n"
                             "WHERE D.ID = :ID ORDER BY R.NRIGA")
                  .arg(persona, testata, persone, righe, documento));
    st.setParam(QStringLiteral("ID"), id);
    for (st.execQuery(); !st.eof(); st.next()) {
        auto v = [&](const char* c) { return st.fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
        if (v("CODICEARTICOLO").isEmpty()) continue;
        QString indirizzo = v("INDIRIZZO");
        // Street and number share one output field: "Via Roma" and "12" become "Via Roma, 12".
        if (!v("NUMEROCIVICO").isEmpty()) indirizzo += QStringLiteral(", ") + v("NUMEROCIVICO");
        // The person's code is read by index because its column name changes with the tables
        // passed in; it must stay third in the SELECT.
        const QStringList valori{v("DATADOCUMENTO"), v("NDOCUMENTO"), st.field(2).asString().trimmed(), v("RAGSOC"),
                                 indirizzo, v("CAP"), v("CITTA"), v("PROVINCIA"), v("NAZIONE"), v("TELEFONO1"),
                                 v("TELEFONO2"), v("EMAIL"), v("CODICEARTICOLO"), v("QUANTITAINCIFRE")};
        QString linea;
        for (QString x : valori) {
            // A separator or line break inside a value would break the line.
            x.replace(QLatin1Char(';'), QLatin1Char(',')).replace(QLatin1Char('\r'), QLatin1Char(' '))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
            linea += x + QLatin1Char(';');
        }
        out << linea;
    }
    st.close();
    return out;
}

void ScriviRigheTesto(const QString& percorso, const QStringList& righe, bool windows1252)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure leaves
    // an existing file as it was. Errors of the single writes are remembered and make commit fail,
    // which is why they are not tested one by one.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroreIO(QStringLiteral("Impossibile creare il file %1: %2").arg(percorso, f.errorString()));
    for (const QString& r : righe) {
        // The file is opened without text mode, so the line ending is written by hand and is the
        // same on every platform.
        const QString riga = r + QStringLiteral("\r\n");
        f.write(windows1252 ? CodificaWindows1252(riga) : riga.toUtf8());
    }
    if (!f.commit()) throw ErroreIO(QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, f.errorString()));
}

// ---------------------------------------------------------------- mail

QString ProgrammaMail(const QString& comando)
{
    // Takes the program out of a command line. A quoted path ends at its closing quote and may
    // hold blanks: "C:\My Mail\mail.exe" "%1" gives C:\My Mail\mail.exe. Without quotes the first
    // blank ends it, so thunderbird %u gives thunderbird.
    QString c = comando.trimmed();
    if (c.startsWith(QLatin1Char('"'))) c.remove(0, 1);
    const int virgolette = c.indexOf(QLatin1Char('"'));
    if (virgolette >= 0) return c.left(virgolette).trimmed();
    const int spazio = c.indexOf(QLatin1Char(' '));
    return spazio < 0 ? c : c.left(spazio);
}

namespace {
// Builds the comma-separated key='value' list that follows -compose. An empty address leaves out
// the whole "to" entry, and the attachment comes last, without a comma after it.
QString corpoMail(const QString& indirizzo, const QString& numero, const QString& data, const QString& allegato)
{
    QString p;
    if (!indirizzo.isEmpty()) p += QStringLiteral("to='") + indirizzo + QStringLiteral("',");
    p += QString::fromUtf8("subject='Comunicazione ordine n° ") + numero + QStringLiteral(" del ") + data +
         QStringLiteral("',");
    p += QStringLiteral("attachment='") + allegato + QLatin1Char('\'');
    return p;
}
} // namespace

// Single string for a command line: the list is wrapped in double quotes because the subject
// contains blanks and would otherwise split into several arguments.
QString ParametriMail(const QString& indirizzo, const QString& numero, const QString& data, const QString& allegato)
{
    return QStringLiteral("-compose \"") + corpoMail(indirizzo, numero, data, allegato) + QLatin1Char('"');
}

// The same content as separate arguments, as QProcess takes them. No outer quotes here: each
// element already arrives whole, and quotes would become part of the value.
QStringList ArgomentiMail(const QString& indirizzo, const QString& numero, const QString& data,
                          const QString& allegato)
{
    return {QStringLiteral("-compose"), corpoMail(indirizzo, numero, data, allegato)};
}

bool ComandoMailtoDesktop(QString& comando)
{
    // Cleared first, so a false answer on an early exit comes with an empty command.
    comando.clear();
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                         QStringLiteral("x-scheme-handler/mailto")});
    // Also false when xdg-mime is not installed, since a process that did not start cannot finish.
    // The wait blocks the caller for up to five seconds.
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    const QString voce = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (voce.isEmpty()) return false;
    // xdg-mime answers with the name of a desktop entry, not a path, so the name is searched for
    // in the standard application folders.
    const QString file =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, voce, QStandardPaths::LocateFile);
    if (file.isEmpty()) return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    bool voceDesktop = false;
    while (!in.atEnd()) {
        const QString riga = in.readLine().trimmed();
        // Desktop files may hold further sections, such as actions, with Exec lines of their own.
        // The flag goes off at each other heading, so the main entry's command is the one taken.
        if (riga.startsWith(QLatin1Char('['))) voceDesktop = riga == QStringLiteral("[Desktop Entry]");
        if (voceDesktop && riga.startsWith(QStringLiteral("Exec="))) {
            static const QRegularExpression codici(QStringLiteral("\\s*%[a-zA-Z]"));
            // Drops "Exec=" and the field codes that a launcher would replace: "Exec=thunderbird
            // %u" leaves "thunderbird". The first Exec line of the main entry settles the answer,
            // even when nothing remains of it.
            comando = riga.mid(5).remove(codici).trimmed();
            return !comando.isEmpty();
        }
    }
    return false;
}

QString TestoAiutoFileRighe(bool tabellaPrezzi)
{
    // The numbered positions describe what LeggiRigaFileRighe and LeggiTabellaRighe read, so this
    // text must follow a change in their order.
    QStringList righe{QStringLiteral("Il file da importare deve essere un csv con il seguente tracciato (senza riga di "
                                     "intestazione):"),
                      QString(),
                      QStringLiteral("1. Codice Articolo;"),
                      QStringLiteral("2. Estensione Codice Articolo;"),
                      QString::fromUtf8("3. Quantità;"),
                      QString()};
    if (tabellaPrezzi)
        righe << QStringLiteral("(In caso di import da tabella, il riconoscimento dei campi avviene per posizione)")
              << QString();
    righe << QStringLiteral("Il file prodotto dall'export ha lo stesso tracciato.")
          << QString::fromUtf8("L'esportazione può produrre sia un file Excel che csv mentre l'import riconosce solo "
                               "file csv.");
    if (tabellaPrezzi)
        righe << QStringLiteral("Check Metti colonne prezzo+sconti in fase di import, campi: "
                                "PREZZOUNITARIO,SCONTO,SCONTODUE,SCONTOTRE.");
    return righe.join(QLatin1Char('\r'));
}

std::function<QString(const QString&)> TitoliGrigliaRighe(plat::Dataset& righe, TModelloRighe* modello)
{
    // The returned function holds a reference to the dataset and the model's pointer, so it must
    // not outlive either. The model may be null.
    return [&righe, modello](const QString& nome) {
        if (modello)
            for (const TColonnaRiga& c : modello->Colonne())
                if (c.Nome.compare(nome, Qt::CaseInsensitive) == 0 && !c.Titolo.isEmpty()) return c.Titolo;
        const plat::Field* f = righe.findField(nome);
        return f ? f->displayLabel : QString();
    };
}

} // namespace warf
