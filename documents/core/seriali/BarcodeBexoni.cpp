/*
 * Composes the serial barcodes of articles, registers them in ANASERMAG and writes lists of
 * registered barcodes to a text file. Each class prepares its statements in the constructor and
 * then runs them again for every barcode with new parameters. CreaSeriale goes from the
 * composition type to the article's classifications, the counter, the composed text, the duplicate
 * check and the insert, and a refusal at any step leaves as an exception. Esporta reads the
 * register back by barcode and skips those it does not find. The inserts stay in the context's
 * main transaction, which nothing here commits.
 */
#include "documents/core/seriali/BarcodeBexoni.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <cmath>

#include "documents/core/seriali/RigaCreazioneSeriale.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/TestoFTE.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

QString origine(const QString& barcode, const QString& articolo, const QString& estensione)
{
    return QStringLiteral("Il seriale ") + virgolette(barcode) + QStringLiteral(" composto a partire dall'articolo ") +
           articolo + QStringLiteral(" (") + estensione + QStringLiteral(") ");
}

// Hands back a statement already prepared, so the loops that use it just set parameters and
// execute.
std::unique_ptr<plat::Statement> prepara(plat::Database* db, plat::Transaction* tr, const QString& sql)
{
    auto s = std::make_unique<plat::Statement>(db, tr);
    s->setSql(sql);
    s->prepare();
    return s;
}

} // namespace

TBarcodeBexoni::TBarcodeBexoni(QObject* owner, TDataModuleLert& dm) : QObject(owner), dm_(dm)
{
    TTabXForm* ctx = dm_.Contesto();
    tipo_ = dm_.ModuloMagazzino->ValoreStdCompSeriali();
    // Started before the statements below, two of which are prepared on this transaction.
    ctx->IBTransaction1.startIfNeeded();
    duplicato_ = prepara(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction(),
                         QStringLiteral("SELECT COUNT(*) AS TOT FROM ANASERMAG WHERE CODICEBARCODE = :BARCODE"));
    inserimento_ = prepara(&ctx->IBDatabase1, &ctx->IBTransaction1,
                           QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, "
                                          "DATACREAZIONE, PRESENTE, CODICEBARCODE) VALUES "
                                          "(GEN_ID(CODICEANASERMAGCOUNTER, 1), :ARTICOLO, :ESTENSIONE, :DATA, 0, :BARCODE)"));
    // COALESCE turns a NULL extension into an empty string, so an article without extension is
    // found when the parameter is empty.
    articolo_ = prepara(&ctx->IBDatabase1, &ctx->IBTransaction1,
                        QStringLiteral("SELECT CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4 "
                                       "FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"));
}

// Defined here and not in the header, where plat::Statement is just a forward declaration:
// unique_ptr needs the complete type to delete it.
TBarcodeBexoni::~TBarcodeBexoni() = default;

QString TBarcodeBexoni::CreaSeriale(const QString& articolo, const QString& estensione, const QString& produttore,
                                    const QDate& dataCreazione)
{
    QString barcode;
    CreaSeriale(articolo, estensione, produttore, dataCreazione, barcode);
    return barcode;
}

// The composition type decides how far the call goes. Type 5 returns at once, type 0 alone looks
// up the classifications, type 1 stops after composing, and type 4 is registered without the
// validity test. The remaining types are tested, checked for duplicates and inserted.
void TBarcodeBexoni::CreaSeriale(const QString& articolo, const QString& estensione, const QString& produttore,
                                 const QDate& dataCreazione, QString& barcode)
{
    if (tipo_ == 5) return;
    TTabXForm* ctx = dm_.Contesto();
    // The caller may have committed its batch since the constructor or the previous call, so the
    // transaction is started again if needed.
    ctx->IBTransaction1.startIfNeeded();
    TArticoloSeriale23 a;
    a.Codice = articolo;
    a.Estensione = estensione;
    // Types other than 0 skip the look-up below. Without this default they would be treated as an
    // article not found and get number 0.
    a.Trovato = true;
    if (tipo_ == 0) {
        barcode.clear();
        // The article's classifications, read once per article in the
        // batch (the main transaction's snapshot gives the same each time).
        const QString chiave = articolo + QChar(0x1f) + estensione;
        auto trovato = articoli_.find(chiave);
        if (trovato == articoli_.end()) {
            // Stays empty when the article is missing, and is stored that way too, so a missing
            // article is not queried again for the next unit.
            QStringList c;
            articolo_->setParam(QStringLiteral("CODICE"), articolo);
            articolo_->setParam(QStringLiteral("ESTENSIONE"), estensione);
            articolo_->execQuery();
            if (!articolo_->eof())
                for (int i = 0; i < 4; ++i) c << articolo_->field(i).asString();
            articolo_->close();
            trovato = articoli_.insert(chiave, c);
        }
        // A stored list holds either nothing or four entries, which keeps at(0) to at(3) within
        // bounds.
        a.Trovato = !trovato->isEmpty();
        if (a.Trovato) {
            a.Classificazione1 = trovato->at(0);
            a.Classificazione2 = trovato->at(1);
            a.Classificazione3 = trovato->at(2);
            a.Classificazione4 = trovato->at(3);
        }
    }
    // The counter moves only for a found article; otherwise the number is 0 and no value is drawn.
    const qint64 numero =
        a.Trovato ? ProssimoValoreGeneratore(ctx->IBDatabase1, ctx->IBTransaction1, QStringLiteral("IDSERIALICOUNTER"),
                                              &generatore_)
                  : 0;
    const TSeriale23 s = Seriale23(tipo_, a, produttore, numero);
    // Assigned before the checks, so after a refusal the caller's variable already holds the
    // refused text.
    barcode = s.Testo;
    // Type 1 gets its text without validity test, duplicate check or register row.
    if (tipo_ == 1) return;
    // Type 4 passes whatever Valido says; its text still goes through the duplicate check.
    if (tipo_ != 4 && !s.Valido)
        throw ErroreSeriale23(origine(barcode, articolo, estensione) + QStringLiteral("non rispetta i 23 caratteri"));

    // Read committed: what others committed since the run began is seen,
    // without a new transaction for each barcode.
    dm_.Contesto()->IBDatabase1.readTransaction();
    duplicato_->setParam(QStringLiteral("BARCODE"), barcode);
    duplicato_->execQuery();
    const qint64 tot = duplicato_->eof() ? 0 : duplicato_->field(0).asInteger();
    duplicato_->close();
    if (tot > 0) throw ErroreSeriale23(origine(barcode, articolo, estensione) + QStringLiteral("risulta essere già presente"));

    try {
        inserimento_->setParam(QStringLiteral("ARTICOLO"), articolo);
        // An empty extension is stored as NULL. The export joins with IS NOT DISTINCT FROM, which
        // pairs NULL with NULL, so this choice and that join must stay in step.
        inserimento_->setParam(QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QVariant() : QVariant(estensione));
        inserimento_->setParam(QStringLiteral("DATA"), dataCreazione.isValid() ? dataCreazione : QDate::currentDate());
        inserimento_->setParam(QStringLiteral("BARCODE"), barcode);
        inserimento_->execQuery();
    } catch (const plat::DbError& e) {
        // The database's own text is appended after the carriage return, so callers handle a
        // failed insert with the same exception type as a refusal.
        throw ErroreSeriale23(QStringLiteral("Impossibile salvare il seriale ") + virgolette(barcode) +
                              QStringLiteral(" composto a partire dall'articolo ") + articolo + QStringLiteral(" (") +
                              estensione + QStringLiteral("):\r") + e.text());
    }
}

// ------------------------------------------------------------ the file

QString RigaFileBarcode(const QString& classificazione3, const QString& classificazione4, const QString& estensione,
                        const QString& descrizione, const QString& barcode)
{
    // With classifications "AB" and "7", extension "XLS", description "Vite" and barcode "123" the
    // line is "AB  7     XL;Vite;123". An extension shorter than two characters goes in whole,
    // with no padding.
    return classificazione3 + QStringLiteral("  ") + classificazione4 + QStringLiteral("     ") + estensione.left(2) +
           QLatin1Char(';') + descrizione + QLatin1Char(';') + barcode;
}

TExportFileBarcode::TExportFileBarcode(QObject* owner, TDataModuleLert& dm) : QObject(owner), dm_(dm)
{
    TTabXForm* ctx = dm_.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    // The LEFT JOIN keeps a registered barcode whose article has no match in ANAMAG: its row still
    // comes back, with the article's columns NULL.
    lettura_ = prepara(&ctx->IBDatabase1, &ctx->IBTransaction1,
                       QStringLiteral("SELECT A.DESCRIZIONE1, A.CLASSIFICAZIONE3, A.CLASSIFICAZIONE4, S.CODICEARTICOLO, "
                                      "S.ESTENSIONECODICE FROM ANASERMAG S LEFT JOIN ANAMAG A ON A.CODICE = "
                                      "S.CODICEARTICOLO AND A.ESTENSIONE IS NOT DISTINCT FROM S.ESTENSIONECODICE "
                                      "WHERE S.CODICEBARCODE = :BARCODE"));
}

TExportFileBarcode::~TExportFileBarcode() = default;

bool TExportFileBarcode::Esporta(const QStringList& barcode)
{
    // When the owner is not a widget the cast gives null and the dialog opens without a parent.
    const QString scelto = ScegliFile ? ScegliFile()
                                      : QFileDialog::getSaveFileName(qobject_cast<QWidget*>(parent()), QString());
    if (scelto.isEmpty()) return false;
    // A local object, so the window goes away on every exit, the exceptions included.
    TInfoElabForm avanzamento(qobject_cast<QWidget*>(parent()));
    avanzamento.setWindowTitle(QStringLiteral("Elaborazione in corso . . ."));
    avanzamento.ButtonAnnulla->hide();
    avanzamento.Label2->setAlignment(Qt::AlignCenter);
    avanzamento.Label2->setText(QStringLiteral("Export in corso"));
    avanzamento.show();

    const QFileInfo fi(scelto);
    // Only the last suffix is replaced: "/tmp/a.b.csv" becomes "/tmp/a.b.txt".
    FileScritto = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".txt");
    if (fi.suffix().isEmpty()) FileScritto = scelto + QStringLiteral(".txt");
    QFile f(FileScritto);
    // An existing file is emptied first. The Text flag is left out, so the CR LF added to each
    // line is written as it stands on every platform.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroreDocumento(QStringLiteral("Impossibile scrivere il file ") + virgolette(FileScritto) +
                              QStringLiteral(": ") + f.errorString());
    dm_.Contesto()->IBTransaction1.startIfNeeded();
    for (int i = 0; i < barcode.size(); ++i) {
        // Counts the barcode being worked on as done: three barcodes show 33, 67 and 100.
        avanzamento.Avanza(int(std::lround((i + 1) * 100.0 / barcode.size())));
        lettura_->setParam(QStringLiteral("BARCODE"), barcode[i]);
        lettura_->execQuery();
        // A barcode missing from the register gives no line and no message, so the file can have
        // fewer lines than the list.
        if (!lettura_->eof()) {
            const QString riga = RigaFileBarcode(lettura_->field(1).asString(), lettura_->field(2).asString(),
                                                 lettura_->field(4).asString(), lettura_->field(0).asString(), barcode[i]);
            if (f.write(CodificaWindows1252(riga) + "\r\n") < 0)
                throw ErroreDocumento(QStringLiteral("Impossibile scrivere il file ") + virgolette(FileScritto) +
                                      QStringLiteral(": ") + f.errorString());
        }
        lettura_->close();
    }
    // An empty list also ends here, with an empty file written and true returned.
    f.close();
    return true;
}

} // namespace warf
