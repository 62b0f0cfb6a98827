/*
 * Screens a scanned serial, looks a scanned article code up in the rows or in ANAMAG, and imports
 * serials from a text file. A serial goes through RifiutoBarcodeSeriale, where an empty answer
 * lets it on to decoding; an article code is first split by LeggiCodiceScansionato, whose result
 * feeds RigaDelCodice and CodiceInAnagrafica. The row searches read cells by row index, so the
 * current record is not moved. No state is kept between calls: the dataset, transaction and
 * callbacks come from the caller.
 */
#include "documents/core/rows/BarcodeRighe.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTextStream>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/Dataset.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

// Rows of the dataset, the one being inserted included.
int righeTotali(plat::Dataset& righe)
{
    return righe.recordCount() + (righe.state() == plat::Dataset::Insert ? 1 : 0);
}

// A null cell becomes empty text, which is what lets RigaDelCodice match a null extension with a
// scan that has none.
QString testoCella(plat::Dataset& righe, int riga, int colonna)
{
    const QVariant v = righe.rowValue(riga, colonna);
    return v.isNull() || !v.isValid() ? QString() : plat::Value{v, righe.fieldDef(colonna).type}.asString();
}

} // namespace

bool LunghezzaBarcodeSerialeValida(const QString& barcode, int tipoComposizione)
{
    if (tipoComposizione == 1 || tipoComposizione == 4) return true;
    return barcode.size() == LunghezzaBarcodeSeriale;
}

bool BarcodeInRighe(plat::Dataset& righe, const QString& barcode, const QString& colonnaSeriale)
{
    const int c = righe.fieldIndex(colonnaSeriale);
    // A missing column or a closed dataset counts as "not found", so RifiutoBarcodeSeriale then
    // raises no duplicate refusal.
    if (c < 0 || !righe.active()) return false;
    // The fetch must come before the count that bounds the loop, or rows not loaded yet could be
    // left out of the search.
    righe.fetchAll();
    const int n = righeTotali(righe);
    for (int r = 0; r < n; ++r)
        if (testoCella(righe, r, c) == barcode) return true;
    return false;
}

QString RifiutoBarcodeSeriale(const QString& barcode, int tipoComposizione, plat::Dataset& righe,
                              const QString& colonnaSeriale)
{
    // The first failing rule gives the text: with type 2, a 20-character barcode already in the
    // rows is refused for its length, not as a duplicate.
    if (!LunghezzaBarcodeSerialeValida(barcode, tipoComposizione)) return TestoLunghezzaBarcodeNonValida(barcode);
    if (BarcodeInRighe(righe, barcode, colonnaSeriale)) return TestoBarcodeGiaInserito(barcode);
    return QString();
}

// For "ABC1234" with deduciEstensione the extension is "123", taken from index 3; a scan of three
// characters or fewer leaves it empty.
TCodiceScansionato LeggiCodiceScansionato(const QString& barcode, bool deduciEstensione)
{
    TCodiceScansionato c;
    c.Codice = barcode;
    // Positions length-3 .. length-1 (1-based): the three characters before
    // the last one.
    if (deduciEstensione && barcode.size() > 3) c.Estensione = barcode.mid(barcode.size() - 4, 3);
    return c;
}

int RigaDelCodice(plat::Dataset& righe, const TCodiceScansionato& c, const QString& colonnaCodice,
                  const QString& colonnaEstensione)
{
    const int cc = righe.fieldIndex(colonnaCodice);
    const int ce = righe.fieldIndex(colonnaEstensione);
    if (cc < 0 || !righe.active()) return -1;
    righe.fetchAll();
    const int n = righeTotali(righe);
    for (int r = 0; r < n; ++r) {
        if (testoCella(righe, r, cc) != c.Codice) continue;
        // Without an extension column each row counts as having none, so only a scan with an empty
        // extension can match.
        const QString est = ce >= 0 ? testoCella(righe, r, ce) : QString();
        if (est == c.Estensione) return r;
    }
    return -1;
}

bool CodiceInAnagrafica(plat::Database& db, plat::Transaction& tr, const TCodiceScansionato& c)
{
    // The transaction is left open here; ending it is up to the caller.
    tr.startIfNeeded();
    plat::Query q;
    q.setDatabase(&db);
    q.setTransaction(&tr);
    ParametriSql par{{QStringLiteral("CODICE"), c.Codice}};
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM ANAMAG WHERE CODICE = :CODICE AND ");
    // In SQL a comparison with NULL is never true, so a missing extension needs IS NULL. The
    // second parameter is added only in the branch whose statement names it.
    if (c.Estensione.isEmpty()) {
        sql += QStringLiteral("ESTENSIONE IS NULL");
    } else {
        sql += QStringLiteral("ESTENSIONE = :ESTENSIONE");
        par.push_back({QStringLiteral("ESTENSIONE"), c.Estensione});
    }
    ImpostaIstruzione(q, sql, par);
    q.open();
    // COUNT without grouping returns one row even when nothing matches, so N can be read without
    // an end-of-data check.
    const bool presente = q.fieldByName(QStringLiteral("N")).asInteger() > 0;
    q.close();
    return presente;
}

QString TestoCodiceNonInAnagrafica(const TCodiceScansionato& c)
{
    return QStringLiteral("Codice: \"") + c.Codice + QStringLiteral("\"\nEstensione: \"") + c.Estensione +
           QStringLiteral("\"\n\nArticolo non presente in anagrafica");
}

TEsitoImportBarcode ImportaBarcodeDaFile(const QString& percorso, const std::function<bool(const QString&)>& decodifica,
                                         const std::function<QString(const QString&)>& testoErrore)
{
    TEsitoImportBarcode esito;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Errore(QStringLiteral("Impossibile aprire il file ") + percorso +
               QStringLiteral(".\rVerificare che il file esista e sia leggibile, poi ripetere l'import."));
        return esito;
    }
    esito.FileAperto = true;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString riga = in.readLine();
        // "ABC;5" gives "ABC", while ";5" gives an empty barcode and is skipped uncounted. Spaces
        // are not trimmed.
        const QString barcode = riga.section(QLatin1Char(';'), 0, 0);
        if (barcode.isEmpty()) continue;
        // Counted before decoding, so a stop at the third barcode leaves Letti at 3 and
        // Decodificati at 2.
        ++esito.Letti;
        if (!decodifica(barcode)) {
            esito.Interrotto = true;
            esito.BarcodeErrato = barcode;
            Errore(testoErrore ? testoErrore(barcode) : TestoErroreImportBarcode(barcode));
            break;
        }
        ++esito.Decodificati;
    }
    file.close();
    return esito;
}

QString TestoLunghezzaBarcodeNonValida(const QString& barcode)
{
    return QStringLiteral("Lunghezza barcode ") + barcode + QStringLiteral(" non valida");
}

QString TestoBarcodeGiaInserito(const QString& barcode)
{
    return QStringLiteral("Il barcode ") + barcode + QStringLiteral(" è già stato inserito nel documento corrente");
}

QString TestoBarcodeNonDecodificato(const QString& barcode)
{
    return QStringLiteral("Non è stato possibile decodificare correttamente il barcode ") + barcode +
           QStringLiteral(" inserito");
}

QString TestoErroreImportBarcode(const QString& barcode)
{
    return QStringLiteral("Errore nell' import del barcode ") + barcode +
           QStringLiteral(". Termino esecuzione import, prima di ripetere l'import premere Azzera tutto");
}

QString ChiediFileBarcode(QWidget* owner, const std::function<QString()>& scegli)
{
    if (scegli) return scegli();
    return QFileDialog::getOpenFileName(owner, QStringLiteral("Import barcode da file"), QString(),
                                        QStringLiteral("File di testo (*.txt *.csv);;Tutti i file (*)"));
}

// Being a destructor, it also runs on early returns and during exception unwinding. The box is
// held by plain pointer and must outlive the guard; a null one is ignored.
TCasellaBarcodePronta::~TCasellaBarcodePronta()
{
    if (!casella_) return;
    casella_->clear();
    casella_->setFocus();
}

} // namespace warf
