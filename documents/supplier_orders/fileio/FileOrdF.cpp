/*
 * Reads article files for an order import and builds the sheets and text lines of the exports; the
 * database is only queried and no file is written here. Both import layouts pass through one line
 * reader that hands the fields to a callback, which can stop the reading early. The preview sorts
 * the lines into recognised and unrecognised through a caller's predicate, a role the lookup class
 * can fill with a statement prepared once and run per article. The exports start from a rows
 * dataset or from an order loaded in one query, and return their result in memory. Transactions
 * are started when needed, but committing or rolling them back is left to the caller.
 */
#include "documents/supplier_orders/fileio/FileOrdF.h"

#include <QFileInfo>
#include <cmath>

#include "framework/util/ErroreIO.h"
#include "framework/util/FileCSV.h"
#include "platform/data/Dataset.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace C = ColonneFileRighe;

namespace {

// The field number n counts from 1 and must not be lower: with four fields, 4 gives the last one
// and 5 gives an empty string, so short lines need no check by the callers.
QString campo(const QStringList& campi, int n) { return n - 1 < campi.size() ? campi.at(n - 1) : QString(); }

// An empty text becomes a null parameter, which is what the IS NOT DISTINCT FROM conditions need
// to match articles whose extension is null.
QVariant nulloSeVuoto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Every line of the file as its fields, from the first.
void leggiRighe(const QString& percorso, const std::function<bool(const QStringList&, int)>& riga)
{
    TFileCSVRead f;
    f.NomeFile = percorso;
    f.Windows1252SeNonUtf8 = true;
    f.Apri();
    for (; !f.Fine; f.Successiva()) {
        QStringList campi;
        for (int i = 0; i < f.NumeroCampi(); ++i) campi << f.Campo(i);
        // The callback gets the reader's own line number and returns false to stop; the break
        // still passes through the closing call below.
        if (!riga(campi, f.NumeroRiga)) break;
    }
    f.Chiudi();
}

// Null gives an empty text rather than a zero, so a missing quantity stays blank in the exports.
QString testoNumero(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    return plat::Value{v, plat::FieldType::Double}.asString();
}

// A missing column and a null value both count as 0; numeroNullo is the variant that keeps them
// null.
double valoreRiga(const plat::Dataset& righe, int riga, const QString& colonna)
{
    const int i = righe.fieldIndex(colonna);
    if (i < 0) return 0;
    const QVariant v = righe.rowValue(riga, i);
    return v.isNull() || !v.isValid() ? 0 : plat::Value{v, righe.fieldDef(i).type}.asFloat();
}

QVariant numeroNullo(const plat::Dataset& righe, int riga, const QString& colonna)
{
    const int i = righe.fieldIndex(colonna);
    if (i < 0) return QVariant();
    const QVariant v = righe.rowValue(riga, i);
    return v.isNull() || !v.isValid() ? QVariant() : QVariant(plat::Value{v, righe.fieldDef(i).type}.asFloat());
}

// Rounded to two decimals, half away from zero.
QVariant dueDecimali(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    const double d = v.toDouble();
    return std::round(d * 100.0) / 100.0;
}

// Rounds first, then writes exactly two decimals with a comma whatever the locale: 0.125 becomes
// "0,13" and 3 becomes "3,00".
QString testoDueDecimali(double d)
{
    return QString::number(std::round(d * 100.0) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// ---------------------------------------------------------------- reading

bool FileMarchioOrdF(const QString& percorso)
{
    bool marchio = false;
    leggiRighe(percorso, [&](const QStringList& campi, int n) {
        // Lines numbered below 2 are passed over, then the next line alone decides: a non-empty
        // fifth field means the brand layout. A file without such a line leaves the answer false.
        if (n < 2) return true;
        marchio = !campo(campi, 5).isEmpty();
        return false;
    });
    return marchio;
}

// The code is the brand followed by the first three fields, trimmed and joined without separators:
// brand "ABC" with "12 ", "34" and "5" gives "ABC12345".
TRigaMarchioOrdF RigaMarchioOrdF(const QStringList& campi, const QString& marchio)
{
    TRigaMarchioOrdF r;
    r.Codice = marchio + campo(campi, 1).trimmed() + campo(campi, 2).trimmed() + campo(campi, 3).trimmed();
    r.Estensione = campo(campi, 4).trimmed();
    // A short extension is filled with zeros on the right, so "5" becomes "500" and an empty one
    // "000"; three characters or more stay as they are.
    if (r.Estensione.size() < 3) r.Estensione = r.Estensione.leftJustified(3, QLatin1Char('0'));
    bool ok = false;
    const int q = campo(campi, 5).trimmed().toInt(&ok);
    // Text that is not a whole number, an empty field included, counts as quantity 1; a written 0
    // or a negative number is kept.
    r.Quantita = ok ? q : 1;
    return r;
}

std::vector<TRigaMarchioOrdF> LeggiFileMarchioOrdF(const QString& percorso, const QString& marchio)
{
    std::vector<TRigaMarchioOrdF> out;
    leggiRighe(percorso, [&](const QStringList& campi, int n) {
        if (n > 1) out.push_back(RigaMarchioOrdF(campi, marchio));
        return true;
    });
    return out;
}

// Each option picks the database, the transaction and the column the file's code is compared with.
// The statement is given the addresses of the database and the transaction, so both must outlive
// this object.
TRiconoscimentoOrdF::TRiconoscimentoOrdF(plat::Database& azienda, plat::Transaction& trAzienda, plat::Database& listini,
                                         plat::Transaction& trListini, TOpzioneImportOrdF opzione,
                                         const QString& fornitore)
    : codiceFornitore_(fornitore)
{
    // A plain "=" would never match a null extension; this comparison treats two nulls as equal.
    const QString estensione = QStringLiteral(" AND ESTENSIONE IS NOT DISTINCT FROM :ESTENSIONE");
    switch (opzione) {
    case TOpzioneImportOrdF::Codice1:
        trAzienda.startIfNeeded();
        st_ = std::make_unique<plat::Statement>(&azienda, &trAzienda);
        st_->setSql(QStringLiteral("SELECT FIRST 1 1 FROM ANAMAG WHERE CODICE = :CODICE") + estensione);
        break;
    case TOpzioneImportOrdF::Codice2Listino:
        trListini.startIfNeeded();
        st_ = std::make_unique<plat::Statement>(&listini, &trListini);
        st_->setSql(QStringLiteral("SELECT FIRST 1 1 FROM LISTINO WHERE CODICEART2 = :CODICE") + estensione +
                    QStringLiteral(" AND CODICEFORN = :FORNITORE"));
        // Records that the SQL has a FORNITORE parameter, so that Riconosciuto binds it; the flag
        // and the SQL text must change together.
        fornitore_ = true;
        break;
    case TOpzioneImportOrdF::Codice2AnaMag:
        trAzienda.startIfNeeded();
        st_ = std::make_unique<plat::Statement>(&azienda, &trAzienda);
        st_->setSql(QStringLiteral("SELECT FIRST 1 1 FROM ANAMAG WHERE CODICE2 = :CODICE") + estensione +
                    QStringLiteral(" AND FORNITORE = :FORNITORE"));
        fornitore_ = true;
        break;
    }
    st_->prepare();
}

TRiconoscimentoOrdF::~TRiconoscimentoOrdF() = default;

bool TRiconoscimentoOrdF::Riconosciuto(const QString& codice, const QString& estensione)
{
    // A code over 20 characters or an extension over 3 is answered as not recognised without
    // running the query.
    if (codice.size() > 20 || estensione.size() > 3) return false;
    st_->setParam(QStringLiteral("CODICE"), codice);
    st_->setParam(QStringLiteral("ESTENSIONE"), nulloSeVuoto(estensione));
    if (fornitore_) st_->setParam(QStringLiteral("FORNITORE"), codiceFornitore_);
    st_->execQuery();
    // One record is enough, since only the existence of the article matters; the statement is
    // closed before returning so that it can run again for the next line.
    const bool trovato = !st_->eof();
    st_->close();
    return trovato;
}

// The result is reset first and filled as the lines are read, so after an interruption or a bad
// number it still holds the lines before the stop; the return value tells whether it is complete.
// The predicate riconosci must be set, while avanza may be empty.
TEsitoAnteprimaOrdF CalcolaAnteprimaOrdF(const QString& percorso, bool prezziSconti,
                                         const std::function<bool(const QString&, const QString&)>& riconosci,
                                         const std::function<bool(int)>& avanza, TAnteprimaOrdF& esito,
                                         QString& messaggio)
{
    esito = {};
    messaggio.clear();
    TEsitoAnteprimaOrdF r = TEsitoAnteprimaOrdF::Calcolata;
    leggiRighe(percorso, [&](const QStringList& campi, int n) {
        // Asked before the line is parsed, so progress also advances on lines that are then
        // skipped.
        if (avanza && !avanza(n)) {
            r = TEsitoAnteprimaOrdF::Interrotta;
            return false;
        }
        TRigaFileRighe letta;
        // A line that the parser does not accept enters neither list and so is missing from the
        // totals too.
        if (!LeggiRigaFileRighe(campi, prezziSconti, letta)) return true;
        // Unrecognised articles are set aside before their numbers are looked at, so a bad price
        // on one of them does not stop the preview.
        if (!riconosci(letta.Codice, letta.Estensione)) {
            esito.NonRiconosciute.emplace_back(letta.Codice, letta.Estensione);
            return true;
        }
        // Every number of a recognised line is checked: one that is not
        // stops the preview on its line.
        TRigaAnteprimaOrdF a;
        a.Articolo = letta.Codice;
        a.Estensione = letta.Estensione;
        a.TestoPrezzo = letta.Prezzo;
        bool ok = NumeroFileRighe(letta.Quantita, a.Quantita);
        const std::pair<const QString*, QVariant*> prezzi[] = {
            {&letta.Prezzo, &a.Prezzo}, {&letta.Sconto, &a.Sconto}, {&letta.Sconto2, &a.Sconto2}, {&letta.Sconto3, &a.Sconto3}};
        for (const auto& [testo, valore] : prezzi) {
            // An empty price or discount stays null, which keeps "not given" apart from a written
            // 0. After the first failure the remaining texts are not converted.
            if (!ok || testo->isEmpty()) continue;
            double d = 0;
            ok = NumeroFileRighe(*testo, d);
            *valore = d;
        }
        if (!ok) {
            messaggio = QStringLiteral("Valore non numerico alla riga %1 del file").arg(n);
            r = TEsitoAnteprimaOrdF::NonNumerico;
            return false;
        }
        esito.Riconosciute.push_back(a);
        return true;
    });
    return r;
}

// With 10 recognised and 2 unrecognised articles the text has seven lines: three totals (12, 10
// and 2), a blank, the heading and one line for each unrecognised article. Without unrecognised
// articles only the totals remain.
QStringList TestoAnteprimaOrdF(const TAnteprimaOrdF& a)
{
    QStringList t{
        QStringLiteral("Totale articoli trovati nel file: %1").arg(a.Riconosciute.size() + a.NonRiconosciute.size()),
        QStringLiteral("Totale articoli riconosciuti: %1").arg(a.Riconosciute.size()),
        QStringLiteral("Totale articoli non riconosciuti: %1").arg(a.NonRiconosciute.size())};
    if (!a.NonRiconosciute.empty()) {
        t << QString() << QStringLiteral("Elenco articoli non riconosciuti:");
        for (const auto& [codice, estensione] : a.NonRiconosciute)
            t << QStringLiteral("Articolo ") + codice + QLatin1Char(' ') + estensione + QStringLiteral(" non riconosciuto");
    }
    return t;
}

// ---------------------------------------------------------------- row export

TFoglioRighe FoglioEstesoOrdF(const plat::Dataset& righe, const QString& numero, const QString& data,
                              int codiceEsportazione)
{
    TFoglioRighe f;
    f.Titoli << QStringLiteral("Nr._Ordine") << QStringLiteral("Data_ordine") << QStringLiteral("Codice_articolo");
    // The extra column must be added here and in the record under the same condition and at the
    // same place, or the values after it would slide under the wrong titles.
    if (codiceEsportazione == 2) f.Titoli << QStringLiteral("Codice_articolo_2");
    f.Titoli << QStringLiteral("Seriale") << QStringLiteral("Descrizione_articolo") << QString::fromUtf8("Quantità_ordinata")
             << QStringLiteral("Prezzo_unitario_lordo") << QStringLiteral("Primo_sconto")
             << QStringLiteral("Secondo_sconto") << QStringLiteral("Terzo_sconto") << QStringLiteral("Importo");
    const QString loro = QStringLiteral("CODICEARTICOLOCLIFOR");
    for (int r = 0; r < righe.recordCount(); ++r) {
        std::vector<QVariant> rec{numero.left(8), data.left(10)};
        // Code 0 puts the supplier's article code in this column and the other values put our own;
        // with 2 the supplier's code follows in its own column.
        rec.push_back(TestoValoreRiga(righe, r, codiceEsportazione == 0 ? loro : C::Codice).left(30));
        if (codiceEsportazione == 2) rec.push_back(TestoValoreRiga(righe, r, loro).left(30));
        rec.push_back(TestoValoreRiga(righe, r, C::Seriale).left(40));
        rec.push_back(TestoValoreRiga(righe, r, C::Descrizione).left(50));
        // The quantity column holds whole numbers; a fraction goes in as
        // the exact number rather than being cut.
        rec.push_back(numeroNullo(righe, r, C::Quantita));
        // Prices, discounts and amount go in as text, and a null one reads "0,00", unlike the
        // quantity, which stays empty.
        for (const QString& c : {C::Prezzo, C::Sconto, C::Sconto2, C::Sconto3, C::Importo})
            rec.push_back(testoDueDecimali(valoreRiga(righe, r, c)));
        f.Record.push_back(std::move(rec));
    }
    return f;
}

// Takes the first article matching code and extension; with no match Trovato stays false, and the
// logistic lines use it to choose the description.
TArticoloLogisticaOrdF ArticoloLogisticaOrdF(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                             const QString& estensione)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT DESCRIZIONE1, CODICE2, CLASSIFICAZIONE2 FROM ANAMAG WHERE CODICE = :CODICE "
                             "AND ESTENSIONE IS NOT DISTINCT FROM :ESTENSIONE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.setParam(QStringLiteral("ESTENSIONE"), nulloSeVuoto(estensione));
    st.execQuery();
    TArticoloLogisticaOrdF a;
    if (!st.eof()) {
        a.Trovato = true;
        a.Descrizione1 = st.field(0).asString();
        a.Codice2 = st.field(1).asString();
        a.Classificazione2 = st.field(2).asString();
    }
    st.close();
    return a;
}

QString TestoPrezzoFasciaOrdF(double prezzo) { return testoNumero(prezzo); }

// The bag form gives code, serial, description and price; the other gives an empty first field,
// description, serial and second code. Both end with a closing ";". The description falls back to
// the order row's own when the article was not found.
QString RigaLogistica1OrdF(const plat::Dataset& righe, int riga, const TArticoloLogisticaOrdF& articolo, bool bag,
                           double prezzoFascia)
{
    const QString descrizione = articolo.Trovato ? articolo.Descrizione1 : TestoValoreRiga(righe, riga, C::Descrizione);
    const QString seriale = TestoValoreRiga(righe, riga, C::Seriale);
    const QStringList v = bag ? QStringList{TestoValoreRiga(righe, riga, C::Codice), seriale, descrizione,
                                            TestoPrezzoFasciaOrdF(prezzoFascia)}
                              : QStringList{QString(), descrizione, seriale, articolo.Codice2};
    return v.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString TitoloLogistica2OrdF()
{
    return QStringLiteral("NomeFile;Depositante;Stagione;Product code;Taglia;Descrizione;Barcode Speed;Codice EAN;"
                          "Valore dep.;Tipo merce");
}

// The ten values follow the ten titles of TitoloLogistica2OrdF in order, so a change to one needs
// the same change in the other. The deposit value is left empty, the goods type is a fixed "1",
// and unlike the first logistic layout there is no closing ";".
QString RigaLogistica2OrdF(const plat::Dataset& righe, int riga, const TArticoloLogisticaOrdF& articolo,
                           const QString& marca, const QString& depositante)
{
    return QStringList{marca,
                       depositante,
                       articolo.Classificazione2,
                       TestoValoreRiga(righe, riga, C::Codice),
                       TestoValoreRiga(righe, riga, C::Estensione),
                       articolo.Descrizione1,
                       TestoValoreRiga(righe, riga, C::Seriale),
                       articolo.Codice2,
                       QString(),
                       QStringLiteral("1")}
        .join(QLatin1Char(';'));
}

QString NomeFileSerialiOrdF(const QString& percorso)
{
    const QString nome = QFileInfo(percorso).fileName();
    const int punto = nome.lastIndexOf(QLatin1Char('.'));
    // The extension is cut at the last dot, unless that dot opens the name: "out/righe.txt"
    // becomes "out/righeSER.csv", while a name without a dot just gets the suffix. The folder part
    // is kept exactly as written.
    const QString base = punto > 0 ? nome.left(punto) : nome;
    return percorso.left(percorso.size() - nome.size()) + base + QStringLiteral("SER.csv");
}

// ---------------------------------------------------------------- order export

TOrdineExportOrdF LeggiOrdineExportOrdF(plat::Database& db, plat::Transaction& tr, qint64 id)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    // The left join returns one record even for an order without rows, so its number, date and
    // notes are still read. The fields are read by position below, so the column list and those
    // indexes must stay in step.
    st.setSql(QStringLiteral("SELECT O.NDOCUMENTO, O.DATADOCUMENTO, O.NOTE, R.CODICEARTICOLO, R.CODICEARTICOLOCLIFOR, "
                             "R.DESCRIZIONE, R.QUANTITAINCIFRE, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, "
                             "R.CODICEDOCUMENTO\n"
                             "FROM ORDF O LEFT JOIN RIGHEORDF R ON O.ID = R.CODICEDOCUMENTO\n"
                             "WHERE O.ID = :ID ORDER BY R.NRIGA"));
    st.setParam(QStringLiteral("ID"), id);
    TOrdineExportOrdF o;
    bool primo = true;
    // Null numbers stay null, so the exports can leave them blank instead of showing 0.
    auto numero = [&](int i) { return st.isNullAt(i) ? QVariant() : QVariant(st.field(i).asFloat()); };
    // The heading is taken from the first record only, as the join repeats it on each row. An
    // unknown id yields no record and returns an order with empty heading and no rows.
    for (st.execQuery(); !st.eof(); st.next()) {
        if (primo) {
            o.NDocumento = st.field(0).asString();
            o.Data = st.field(1).asDate();
            o.Note = st.field(2).asString();
            primo = false;
        }
        if (st.isNullAt(11)) continue;   // the order has no rows
        TRigaExportOrdF r;
        r.Codice = st.field(3).asString();
        r.CodiceCliFor = st.field(4).asString();
        r.Descrizione = st.field(5).asString();
        r.Quantita = numero(6);
        r.Prezzo = numero(7);
        r.Sconto = numero(8);
        r.Sconto2 = numero(9);
        r.Sconto3 = numero(10);
        o.Righe.push_back(r);
    }
    st.close();
    return o;
}

// One heading line, then one line per row: code in 14 characters, a space, quantity right-aligned
// in 5, a space, description. Without the "R" the description starts at column 22, and with it
// everything moves one to the right.
QStringList ComponiOrdineTXT(const TOrdineExportOrdF& o, bool codice2, bool conT, bool conR)
{
    QStringList t{(conT ? QStringLiteral("T") : QString()) + o.Data.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral("  ") + o.NDocumento};
    for (const TRigaExportOrdF& r : o.Righe) {
        // Longer codes are cut to 14 characters, which keeps the quantity in its column.
        const QString codice = codice2 ? r.CodiceCliFor : r.Codice;
        t << (conR ? QStringLiteral("R") : QString()) + codice.leftJustified(14, QLatin1Char(' '), true) +
                 QLatin1Char(' ') + testoNumero(r.Quantita).rightJustified(5, QLatin1Char(' '), true) +
                 QLatin1Char(' ') + r.Descrizione;
    }
    return t;
}

// The order of these titles is the order in which GeneraExcelOrdF fills each record; the
// underscores become spaces there.
QStringList ColonneExcelOrdF()
{
    return {QStringLiteral("Nostro_nr._Ordine"),   QStringLiteral("Vostro_cod._articolo"),
            QStringLiteral("Descrizione_articolo"), QString::fromUtf8("Quantità_ordinata"),
            QStringLiteral("Prezzo_unitario_lordo"), QStringLiteral("Primo_sconto"),
            QStringLiteral("Secondo_sconto"),      QStringLiteral("Terzo_sconto"),
            QStringLiteral("Data_invio_ordine"),   QStringLiteral("Data_riferimento_ordine"),
            QStringLiteral("Data_consegna"),       QStringLiteral("Nostro_codice_articolo"),
            QStringLiteral("Commenti")};
}

TFoglioRighe GeneraExcelOrdF(const TOrdineExportOrdF& o, bool codice2, const QDate& consegna, const QDate& oggi)
{
    TFoglioRighe f;
    for (QString c : ColonneExcelOrdF()) f.Titoli << c.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Formats go by column position: the first four are empty and the next four give two decimals
    // to the price and the three discounts.
    f.Formati = {QString(), QString(), QString(), QString(), QStringLiteral("0.00"), QStringLiteral("0.00"),
                 QStringLiteral("0.00"), QStringLiteral("0.00")};
    // Each record holds thirteen values in title order. The second column follows the chosen code,
    // while the twelfth always carries our own code, so the supplier's choice does not lose it. An
    // invalid order or delivery date becomes an empty cell, and null prices and discounts stay
    // empty too.
    for (const TRigaExportOrdF& r : o.Righe) {
        // A quantity with decimals goes in whole, as the exact number.
        f.Record.push_back({o.NDocumento.left(8), (codice2 ? r.CodiceCliFor : r.Codice).left(30), r.Descrizione.left(50),
                            r.Quantita, dueDecimali(r.Prezzo), dueDecimali(r.Sconto), dueDecimali(r.Sconto2),
                            dueDecimali(r.Sconto3), oggi, o.Data.isValid() ? QVariant(o.Data) : QVariant(),
                            consegna.isValid() ? QVariant(consegna) : QVariant(), r.Codice.left(30), o.Note.left(32)});
    }
    return f;
}

} // namespace warf
