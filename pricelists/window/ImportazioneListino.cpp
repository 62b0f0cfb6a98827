/*
 * Imports a supplier's price rows from a semicolon-separated file into LISTINO, either updating
 * the rows of a chosen key or ending their validity and inserting new ones. Esegui drives the CSV
 * reader inside a savepoint; its callback ElaboraRiga normalises a line with leggi and passes it
 * to integra or aggiungi. Both build a column list and a parameter list in step and give them to
 * scrivi, which runs the statement and logs a failure. Statements are cached by SQL text and
 * shared by all the lines, so their parameters are cleared at each use. An interrupted run is
 * rolled back to the savepoint; a finished one is left uncommitted in the caller's transaction.
 */
#include "pricelists/window/ImportazioneListino.h"

#include <QVariant>

#include "framework/util/ImportazioneCSV.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// Field positions of the file (from 0).
enum Campo {
    // The values are both the position in a line and the index into kCampi, so a new field must go
    // at the same place in both. NumeroCampi stays last because it is the count, 36 here.
    cCodice = 0, cEstensione, cCodiceArt2, cCodiceArt3, cFornitore, cDescrizione, cUdm, cPrListino, cSconto1,
    cSconto2, cSconto3, cPrAcqNetto, cPercOneri, cNetPiuOner, cPercRicVen, cPrezzoVen, cCodIva, cNote, cInfo1,
    cInfo2, cInfo3, cInfo4, cInfo5, cInfo6, cPeso, cClass1, cClass2, cClass3, cClass4, cClass5, cClass6,
    cDataInizio, cDataFine, cPrezzoInValuta, cCodiceValuta, cCambio, NumeroCampi
};

// Decides how leggi prepares a field (texts are cut and have their quotes replaced) and how valore
// converts it for binding.
enum class Tipo { Testo, Numero, Data };

struct DefCampo {
    const char* nome;     // header name, and the LISTINO column unless colonna is false
    Tipo tipo;
    int taglio;           // characters kept; 0 = not cut
};

// Indexed by Campo, so the order must be that of the enum. A missing entry at the end would still
// compile and leave a null nome. Numbers and dates have taglio 0, because cutting one would change
// its value.
const DefCampo kCampi[NumeroCampi] = {
    {"CODICE", Tipo::Testo, 20}, {"ESTENSIONE", Tipo::Testo, 3}, {"CODICEART2", Tipo::Testo, 20},
    {"CODICEART3", Tipo::Testo, 20}, {"CODICEFORN", Tipo::Testo, 10}, {"DESCRIZIONE", Tipo::Testo, 50},
    {"UDM", Tipo::Testo, 2}, {"PRLISTINO", Tipo::Numero, 0}, {"SCONTO1", Tipo::Numero, 0},
    {"SCONTO2", Tipo::Numero, 0}, {"SCONTO3", Tipo::Numero, 0}, {"PRACQNETTO", Tipo::Numero, 0},
    {"PERCONERI", Tipo::Numero, 0}, {"NETPIUONER", Tipo::Numero, 0}, {"PERCRICVEN", Tipo::Numero, 0},
    {"PREZZOVEN", Tipo::Numero, 0}, {"CODIVA", Tipo::Testo, 0}, {"NOTE", Tipo::Testo, 0},
    {"INFO1", Tipo::Testo, 15}, {"INFO2", Tipo::Testo, 15}, {"INFO3", Tipo::Testo, 15},
    {"INFO4", Tipo::Numero, 0}, {"INFO5", Tipo::Numero, 0}, {"INFO6", Tipo::Numero, 0}, {"PESO", Tipo::Numero, 0},
    {"CLASSIFICAZIONE1", Tipo::Testo, 15}, {"CLASSIFICAZIONE2", Tipo::Testo, 15},
    {"CLASSIFICAZIONE3", Tipo::Testo, 15}, {"CLASSIFICAZIONE4", Tipo::Testo, 10},
    {"CLASSIFICAZIONE5", Tipo::Testo, 10}, {"CLASSIFICAZIONE6", Tipo::Testo, 10},
    {"DATAINIZIOVALIDITA", Tipo::Data, 0}, {"DATAFINEVALIDITA", Tipo::Data, 0},
    {"PREZZOINVALUTA", Tipo::Numero, 0}, {"CODICEVALUTA", Tipo::Testo, 0}, {"CAMBIO", Tipo::Numero, 0},
};

// The columns written only when their field is given, in the statement's
// order (between CODICEFORN and DATAINIZIOVALIDITA).
const int kColonneFacoltative[] = {cDescrizione, cUdm, cPrListino, cSconto1, cSconto2, cSconto3, cPrAcqNetto,
                                   cPercOneri, cNetPiuOner, cPercRicVen, cPrezzoVen, cCodIva, cNote, cInfo1,
                                   cInfo2, cInfo3, cInfo4, cInfo5, cInfo6, cPeso, cClass1, cClass2, cClass3,
                                   cClass4, cClass5, cClass6};

QString nome(int c) { return QString::fromLatin1(kCampi[c].nome); }

// One line read: the fields cut, the quote rule applied to texts.
struct Riga {
    // Holds NumeroCampi entries once filled by leggi; operator[] and dato do not check the index
    // and rely on that.
    QStringList f;
    const QString& operator[](int i) const { return f[i]; }
    // An empty field counts as not given, whereas "0" is given. The difference matters in integra,
    // where a missing field keeps the stored value and a zero replaces it.
    bool dato(int i) const { return !f[i].isEmpty(); }
};

// Always returns NumeroCampi fields: a short line is filled up with empty ones and anything beyond
// the last known field is ignored. The other methods can therefore index by Campo without looking
// at the line's length.
Riga leggi(const QStringList& campi)
{
    Riga r;
    r.f.reserve(NumeroCampi);
    for (int i = 0; i < NumeroCampi; ++i) {
        QString v = i < campi.size() ? campi[i] : QString();
        if (kCampi[i].tipo == Tipo::Testo) {
            // The cut comes before the quote replacement, so it counts the characters as they
            // stand in the file.
            if (kCampi[i].taglio > 0) v = v.left(kCampi[i].taglio);
            v = SostituisciApici(v, QStringLiteral("\u00B4"));
        }
        r.f << v;
    }
    return r;
}

// The value to bind for a given field, and the reason when it is not valid.
QVariant valore(const Riga& r, int c, QString& errore)
{
    const QString& t = r[c];
    // An empty field becomes an invalid QVariant, which is bound as NULL and raises no error.
    if (t.isEmpty()) return QVariant();
    switch (kCampi[c].tipo) {
    case Tipo::Testo: return t;
    case Tipo::Numero: {
        bool dato = false, valido = false;
        const double v = NumeroFileListino(t, dato, valido);
        // Keeps the first error found, so one errore can be passed through all the fields of a
        // line. The unreadable text itself is returned, which lets the log show what the file
        // contained; it is not written, since scrivi executes nothing when an error is set.
        if (!valido && errore.isEmpty())
            errore = QStringLiteral("Il campo %1 (\"%2\") non è un numero").arg(nome(c), t);
        return valido ? QVariant(v) : QVariant(t);
    }
    case Tipo::Data: {
        const QDate d = DataFileListino(t);
        if (!d.isValid() && errore.isEmpty())
            errore = QStringLiteral("Il campo %1 (\"%2\") non è una data").arg(nome(c), t);
        return d.isValid() ? QVariant(d) : QVariant(t);
    }
    }
    return QVariant();
}

// Treats an unreadable number like a missing one: 0 with dato false. It reports no error, because
// the same field also goes through valore when the columns are built.
double numeroOZero(const Riga& r, int c, bool& dato)
{
    bool valido = false;
    const double v = NumeroFileListino(r[c], dato, valido);
    dato = dato && valido;
    return dato ? v : 0.0;
}

// A text bound as an empty text, never NULL.
QVariant testoOVuoto(const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); }

// Text for the log only: dates appear as day/month/year and texts between quotes, so the result is
// not meant to be executed.
QString testoValore(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

} // namespace

const QStringList& CampiFileListino()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList nomi = [] {
        QStringList n;
        for (int i = 0; i < NumeroCampi; ++i) n << nome(i);
        return n;
    }();
    return nomi;
}

// The header line followed by two sample lines. The second shows the accepted formats: a decimal
// comma in "178,456", dates such as "14/06/08", and a description longer than the 50 characters
// that leggi keeps.
QStringList RigheEsempioListino()
{
    return {CampiFileListino().join(QLatin1Char(';')),
            QStringLiteral("123;;;;2;Prova 1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;"),
            QString::fromUtf8("1234;;;123;;erfneweongvnrgjnrjb kòg jkò2rgbkòj 2rgbjkb 2rjg jo2r g oj2rgjo 2rog o2jrg "
                              "oj2r go jnrgbjn2rpbnprg2prg nprp n2rgp;PZ;178,456;1,5;;;12,45;78,4;;12,19;;;note;ciao;;;"
                              ";12,456;;;weee;;;123;12;12,56;14/06/08;14/07/08;;;")};
}

// Reads Italian notation: dots are dropped as thousands separators and the comma becomes the
// decimal point. "1.234,5" gives 1234.5, while "12.50" gives 1250. An empty field returns 0 with
// both dato and valido false, so callers must tell "not given" from "not valid" through dato.
double NumeroFileListino(const QString& campo, bool& dato, bool& valido)
{
    dato = !campo.isEmpty();
    valido = false;
    if (!dato) return 0.0;
    QString t = campo;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    valido = ok;
    return ok ? v : 0.0;
}

QDate DataFileListino(const QString& campo)
{
    // Day, month and year separated by "/" only.
    if (campo.contains(QLatin1Char('.')) || campo.contains(QLatin1Char('-'))) return QDate();
    QDate d;
    return plat::strToDate(campo, d) ? d : QDate();
}

// Month first, as in "06-14-2008" for 14 June 2008; a text that is not a date gives an empty
// string.
QString ReturnDateSQL(const QString& testo)
{
    const QDate d = DataFileListino(testo);
    return d.isValid() ? d.toString(QStringLiteral("MM-dd-yyyy")) : QString();
}

// The discounts apply one after the other, not as a sum: 10, 10 and 0 leave 90% of 90%, that is
// 81, so the total is 19 and not 20.
double ScontoTotaleListino(double s1, double s2, double s3)
{
    return 100.0 - (100.0 - s1) / 100.0 * (100.0 - s2) / 100.0 * (100.0 - s3);
}

// With a price of 200 and discounts 10, 10 and 0 the total discount is 19%, so the net is 162.
// With three zero discounts the net is the price itself.
double NettoAcquistoListino(double prezzo, double s1, double s2, double s3)
{
    return prezzo - prezzo * ScontoTotaleListino(s1, s2, s3) / 100.0;
}

// Lists the values under the statement instead of substituting them, so the log shows the SQL
// exactly as it was prepared.
QString TestoIstruzioneConValori(const QString& sql, const ParametriSql& parametri)
{
    QString t = sql;
    for (const auto& [n, v] : parametri) t += QStringLiteral("\n  :") + n + QStringLiteral(" = ") + testoValore(v);
    return t;
}

// ---------------------------------------------------------------- engine

TImportatoreListino::TImportatoreListino(plat::Database& db, plat::Transaction& tr) : db_(db), tr_(tr) {}

TImportatoreListino::~TImportatoreListino() = default;

// One statement is kept for each distinct SQL text. The values are bound and not part of the text,
// so lines that fill the same columns share a statement. The map owns it through a unique_ptr, and
// the returned reference stays valid when further statements are added.
plat::Statement& TImportatoreListino::istruzione(const QString& sql)
{
    auto& s = istruzioni_[sql];
    if (!s) {
        s = std::make_unique<plat::Statement>(&db_, &tr_);
        s->setSql(sql);
    }
    // Without this, a reused statement could still carry the values of the previous line.
    s->clearParams();
    return *s;
}

TEsitoImportListino TImportatoreListino::Esegui(const QString& nomeFile)
{
    TEsitoImportListino esito;
    chiaviVuote_ = 0;
    tr_.startIfNeeded();
    // Marks the point to return to, so that an interrupted run undoes its own rows and not what
    // the caller had already done in the same transaction.
    plat::Savepoint sp(tr_, QStringLiteral("IMPORTLISTINO"));
    TImportazioneCSV frame;
    frame.NomeFile = nomeFile;
    frame.Avanzamento = Avanzamento;
    frame.ControlloPreventivo = ControlloPreventivo;
    // Converts all the fields of a line without touching the database; valore fills errore with
    // the first one that is not valid.
    frame.Controlla = [](const QStringList& campi, int, QString& errore) {
        const Riga r = leggi(campi);
        for (int c = 0; c < NumeroCampi; ++c) valore(r, c, errore);
        return errore.isEmpty();
    };
    frame.Elabora = [this](const QStringList& campi, int) { return ElaboraRiga(campi); };
    const TEsitoImportazioneCSV e = frame.Esegui();
    // Closed before the savepoint is rolled back or released. The statements stay in the map and
    // can serve another run of the same object.
    for (auto& [sql, s] : istruzioni_) s->close();
    esito.Importati = e.Riuscite;
    esito.Falliti = e.Fallite;
    esito.ChiaviVuote = chiaviVuote_;
    if (e.Interrotta) {
        esito.Interrotta = true;
        esito.RigaErrore = e.RigaErrore;
        esito.Errore = e.Errore;
        sp.rollback();
        return esito;
    }
    sp.release();
    return esito;
}

bool TImportatoreListino::ElaboraRiga(const QStringList& campi)
{
    const Riga r = leggi(campi);
    // The start date: the line's own, else the window's. A line's date that
    // is not a date ends the run.
    QDate inizio = DataInizio;
    if (r.dato(cDataInizio)) {
        inizio = DataFileListino(r[cDataInizio]);
        if (!inizio.isValid())
            throw ErroreImportListino(QStringLiteral("\"%1\" non è una data valida (campo DATAINIZIOVALIDITA)")
                                          .arg(r[cDataInizio]));
    }
    // A different supplier in the line is only logged. The row is still written, and always under
    // Fornitore, never under the code in the file.
    if (r.dato(cFornitore) && r[cFornitore] != Fornitore)
        registra(QStringLiteral("Anomalia: codice fornitore ") + r[cFornitore] + QStringLiteral(" dell'articolo ") +
                 r[cCodice] + QStringLiteral(" diverso da quello specificato"));
    return Modo == ModoImportListino::Aggiungi ? aggiungi(r.f, inizio) : integra(r.f, inizio);
}

// Runs sql and, when seNessuna is given and sql touched no row, runs that second statement with
// the same parameters; both texts must therefore use the same parameter names. A value error
// passed in erroreValori prevents any execution. Value and database errors are logged and return
// false instead of throwing, so they concern this line alone.
bool TImportatoreListino::scrivi(const QString& sql, const ParametriSql& p, const QString& codice,
                                 const QString& erroreValori, const QString* seNessuna)
{
    QString errore = erroreValori;
    QString eseguita = seNessuna && !errore.isEmpty() ? *seNessuna : sql;
    if (errore.isEmpty()) {
        try {
            plat::Statement& s = istruzione(sql);
            for (const auto& [n, v] : p) s.setParam(n, v);
            s.execQuery();
            if (!seNessuna || s.rowsAffected() > 0) return true;
            // Moved on before the second statement runs, so that if it fails the log shows the
            // insert and not the update that went before it.
            eseguita = *seNessuna;
            plat::Statement& i = istruzione(*seNessuna);
            for (const auto& [n, v] : p) i.setParam(n, v);
            i.execQuery();
            return true;
        } catch (const plat::DbError& e) {
            errore = e.text();
        }
    }
    registra(QStringLiteral("Errore interno durante l'importazione dell'articolo ") + codice + QStringLiteral(": ") +
             errore + QLatin1Char('\n') + TestoIstruzioneConValori(eseguita, p));
    return false;
}

// Updates the rows that match the key, or inserts one if there are none. Fields left empty in the
// file are not mentioned in the update and keep their stored values. campi must come from leggi,
// since it is indexed by Campo without a check.
bool TImportatoreListino::integra(const QStringList& campi, const QDate& inizio)
{
    Riga r;
    r.f = campi;
    const int m = int(Match);
    // Only counts the line for the final report; it is still processed, with an empty key. With
    // the first match key both code and extension must be empty for it to count.
    if ((m == 0 && !r.dato(cCodice) && !r.dato(cEstensione)) || (m == 1 && !r.dato(cCodiceArt2)) ||
        (m == 2 && !r.dato(cCodiceArt3)))
        ++chiaviVuote_;

    QString errore;
    ParametriSql p;
    QStringList colonne;
    auto aggiungiColonna = [&](const QString& col, const QVariant& v) {
        colonne << col;
        p.emplace_back(col, v);
    };
    // The net price: the line's own, else computed with the stored row as
    // fallback for the price and the discounts.
    QVariant netto;
    // Set when the read below found no row of the key: its condition is
    // wider than the update's, so the line can only be inserted.
    bool nessunaRiga = false;
    if (r.dato(cPrAcqNetto)) {
        netto = valore(r, cPrAcqNetto, errore);
    } else {
        static const QString chiave[3] = {
            QStringLiteral("CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
            QStringLiteral("CODICEART2 = :CODICEART2"), QStringLiteral("CODICEART3 = :CODICEART3")};
        const QString sql = QStringLiteral("SELECT FIRST 1 PRLISTINO, SCONTO1, SCONTO2, SCONTO3 FROM LISTINO WHERE ") +
                            chiave[m] + QStringLiteral(" AND CODICEFORN || '' = :CODICEFORN");
        // Stays at zero when no row is found or a stored column is NULL, which makes a missing
        // price or discount count as 0.
        double memo[4] = {0, 0, 0, 0};
        try {
            plat::Statement& s = istruzione(sql);
            if (m == 0) {
                s.setParam(QStringLiteral("CODICE"), r[cCodice]);
                s.setParam(QStringLiteral("ESTENSIONE"), r[cEstensione]);
            } else {
                s.setParam(m == 1 ? QStringLiteral("CODICEART2") : QStringLiteral("CODICEART3"),
                           r[m == 1 ? cCodiceArt2 : cCodiceArt3]);
            }
            s.setParam(QStringLiteral("CODICEFORN"), Fornitore);
            s.execQuery();
            nessunaRiga = s.eof();
            if (!s.eof())
                for (int i = 0; i < 4; ++i) memo[i] = s.field(i).isNull() ? 0.0 : s.field(i).asFloat();
            s.close();
        } catch (const plat::DbError& e) {
            throw ErroreImportListino(QStringLiteral("Lettura del listino memorizzato fallita: ") + e.text());
        }
        double v[4];
        const int c[4] = {cPrListino, cSconto1, cSconto2, cSconto3};
        // Each value falls back on its own. With a price of 100 in the file, no discounts there
        // and 10, 5 and 0 stored, the net is 100 × 0.90 × 0.95 = 85.5. A "0" in the file does
        // replace a stored discount.
        for (int i = 0; i < 4; ++i) {
            bool dato = false;
            v[i] = numeroOZero(r, c[i], dato);
            if (!dato) v[i] = memo[i];
        }
        const double n = NettoAcquistoListino(v[0], v[1], v[2], v[3]);
        // A net of zero or less leaves netto invalid, and the column is then left out: an update
        // keeps the stored net price.
        if (n > 0) netto = n;
    }

    // The columns of the match key are added even when empty, because the update's WHERE uses
    // their parameters. Leaving one out would leave that parameter without a value.
    if (m == 0 || r.dato(cCodice)) aggiungiColonna(QStringLiteral("CODICE"), testoOVuoto(r[cCodice]));
    if (m == 0 || r.dato(cEstensione))
        aggiungiColonna(QStringLiteral("ESTENSIONE"), r.dato(cEstensione) ? QVariant(r[cEstensione]) : QVariant());
    if (m == 1 || r.dato(cCodiceArt2)) aggiungiColonna(QStringLiteral("CODICEART2"), testoOVuoto(r[cCodiceArt2]));
    if (m == 2 || r.dato(cCodiceArt3)) aggiungiColonna(QStringLiteral("CODICEART3"), testoOVuoto(r[cCodiceArt3]));
    aggiungiColonna(QStringLiteral("CODICEFORN"), Fornitore);
    for (int c : kColonneFacoltative) {
        // Handled apart because the value may be the computed one, so a line without PRACQNETTO
        // can still write the column.
        if (c == cPrAcqNetto) {
            if (netto.isValid()) aggiungiColonna(nome(c), netto);
            continue;
        }
        if (r.dato(c)) aggiungiColonna(nome(c), valore(r, c, errore));
    }
    aggiungiColonna(QStringLiteral("DATAINIZIOVALIDITA"), inizio);
    for (int c : {cDataFine, cPrezzoInValuta, cCodiceValuta, cCambio})
        if (r.dato(c)) aggiungiColonna(nome(c), valore(r, c, errore));

    // Update the rows of the match key (NULL matches NULL), else insert one
    // row. The supplier's index is left out of the search (`|| ''`): every
    // row of a file shares the supplier, and reading that index too would
    // make each line cost the whole supplier's list.
    static const QString chiave[3] = {
        QStringLiteral("CODICE = :CODICE AND ESTENSIONE IS NOT DISTINCT FROM :ESTENSIONE"),
        QStringLiteral("CODICEART2 = :CODICEART2"), QStringLiteral("CODICEART3 = :CODICEART3")};
    QStringList assegna;
    for (const QString& c : colonne) assegna << c + QStringLiteral(" = :") + c;
    // The rows found also get a new ID from the generator, so an ID does not identify the same row
    // across imports. The SET list has the columns given in this line, hence one cached statement
    // for each combination of filled columns.
    const QString aggiorna = QStringLiteral("UPDATE LISTINO SET ") + assegna.join(QStringLiteral(", ")) +
                             QStringLiteral(", ID = GEN_ID(CONTATOREIDLISTINO,1) WHERE ") + chiave[m] +
                             QStringLiteral(" AND CODICEFORN || '' = :CODICEFORN");
    const QString inserisci = QStringLiteral("INSERT INTO LISTINO(") + colonne.join(QLatin1Char(',')) +
                              QStringLiteral(",ID) VALUES (:") + colonne.join(QStringLiteral(",:")) +
                              QStringLiteral(",GEN_ID(CONTATOREIDLISTINO,1))");
    if (nessunaRiga) return scrivi(inserisci, p, r[cCodice], errore);
    return scrivi(aggiorna, p, r[cCodice], errore, &inserisci);
}

// Ends the validity of the key's current rows, then inserts the line as a new row. Unlike integra
// it writes all the columns: an empty field is stored as NULL (CODICE as an empty text), and
// nothing is taken from the stored rows.
bool TImportatoreListino::aggiungi(const QStringList& campi, const QDate& inizio)
{
    Riga r;
    r.f = campi;
    const int m = int(Match);
    // For a start on 1 July the earlier rows end on 30 June. A row that ended in March is not
    // touched; one ending in December, or without an end, is shortened. This must run before the
    // insert, or the new row could match the condition and be closed too.
    const QDate fine = inizio.addDays(-1);
    // The rows of the key still valid after the day before the start end
    // on that day (also those that start later).
    {
        QString chiave;
        ParametriSql p{{QStringLiteral("FINE"), fine}, {QStringLiteral("CODICEFORN"), Fornitore}};
        if (m == 0) {
            chiave = QStringLiteral("CODICE = :CODICE AND ");
            p.emplace_back(QStringLiteral("CODICE"), testoOVuoto(r[cCodice]));
            if (r.dato(cEstensione)) {
                chiave += QStringLiteral("ESTENSIONE = :ESTENSIONE");
                p.emplace_back(QStringLiteral("ESTENSIONE"), r[cEstensione]);
            } else {
                // An empty extension finds both the empty text and NULL, and needs no parameter,
                // so none is added to p.
                chiave += QStringLiteral("(ESTENSIONE = '' OR ESTENSIONE IS NULL)");
            }
        } else {
            const QString col = m == 1 ? QStringLiteral("CODICEART2") : QStringLiteral("CODICEART3");
            chiave = col + QStringLiteral(" = :") + col;
            // An empty code is bound as an empty text, so rows whose code is NULL are not matched
            // and stay open.
            p.emplace_back(col, testoOVuoto(r[m == 1 ? cCodiceArt2 : cCodiceArt3]));
        }
        const QString sql = QStringLiteral("UPDATE LISTINO SET DATAFINEVALIDITA = :FINE WHERE CODICEFORN || '' = :CODICEFORN "
                                           "AND (DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA > :FINE) AND ") +
                            chiave;
        try {
            plat::Statement& s = istruzione(sql);
            for (const auto& [n, v] : p) s.setParam(n, v);
            s.execQuery();
        } catch (const plat::DbError& e) {
            // Throws, unlike a failed insert, which scrivi logs and returns as false.
            throw ErroreImportListino(QStringLiteral("Chiusura della validità fallita: ") + e.text());
        }
    }

    QString errore;
    ParametriSql p;
    QStringList colonne;
    auto colonna = [&](const QString& col, const QVariant& v) {
        colonne << col;
        p.emplace_back(col, v);
    };
    colonna(QStringLiteral("CODICE"), testoOVuoto(r[cCodice]));
    for (int c : {cEstensione, cCodiceArt2, cCodiceArt3}) colonna(nome(c), valore(r, c, errore));
    colonna(QStringLiteral("CODICEFORN"), Fornitore);
    for (int c : kColonneFacoltative) {
        if (c != cPrAcqNetto) {
            colonna(nome(c), valore(r, c, errore));
            continue;
        }
        if (r.dato(c)) {
            colonna(nome(c), valore(r, c, errore));
        } else {
            // The net is computed from the line alone, with missing numbers taken as 0: a price of
            // 80 and a single discount of 25 give 60. A result of zero or less is stored as NULL.
            // The flag d is required by numeroOZero and is not looked at.
            bool d = false;
            const double prezzo = numeroOZero(r, cPrListino, d), s1 = numeroOZero(r, cSconto1, d),
                         s2 = numeroOZero(r, cSconto2, d), s3 = numeroOZero(r, cSconto3, d);
            const double n = NettoAcquistoListino(prezzo, s1, s2, s3);
            colonna(nome(c), n > 0 ? QVariant(n) : QVariant());
        }
    }
    colonna(QStringLiteral("DATAINIZIOVALIDITA"), inizio);
    for (int c : {cDataFine, cPrezzoInValuta, cCodiceValuta, cCambio}) colonna(nome(c), valore(r, c, errore));
    const QString sql = QStringLiteral("INSERT INTO LISTINO(") + colonne.join(QLatin1Char(',')) +
                        QStringLiteral(",ID) VALUES (:") + colonne.join(QStringLiteral(",:")) +
                        QStringLiteral(",GEN_ID(CONTATOREIDLISTINO,1))");
    return scrivi(sql, p, r[cCodice], errore);
}

// Brings the ID generator above the highest ID in LISTINO, so that IDs drawn afterwards do not
// repeat existing ones. When it has to raise the generator it commits the transaction passed in,
// including whatever else is pending there; otherwise it leaves the transaction open.
void AllineaContatoreListino(plat::Database& db, plat::Transaction& tr)
{
    tr.startIfNeeded();
    plat::Statement s(&db, &tr);
    // A step of 0 reads the generator without advancing it, and RDB$DATABASE supplies exactly one
    // row. On an empty table the highest ID counts as 0.
    s.setSql(QStringLiteral("SELECT GEN_ID(CONTATOREIDLISTINO, 0), (SELECT COALESCE(MAX(ID), 0) FROM LISTINO) "
                            "FROM RDB$DATABASE"));
    s.execQuery();
    const qint64 contatore = s.field(0).asInt64();
    const qint64 massimo = s.field(1).asInt64();
    s.close();
    // With a highest ID of 500, a generator at 501 is left alone, while one at 500 or less is set
    // to 501 and the next ID drawn is 502.
    if (contatore >= massimo + 1) return;
    // The value is a number read above, never a text of the user.
    s.setSql(QStringLiteral("SET GENERATOR CONTATOREIDLISTINO TO ") + QString::number(massimo + 1));
    s.execQuery();
    tr.commitRetaining();
}

} // namespace warf
