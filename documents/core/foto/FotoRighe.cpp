/*
 * Writes a photo into the notes of document rows that have none yet. CheckFotoNoteRighe reads
 * whether the document's type wants photos, then sets up a TFotoRigheFT on the window's
 * transaction and commits or rolls back the whole run. AggiornaFotoRighe loads the rows, lets
 * NoteConFoto find a file for each and updates the rows whose notes change. SettaTabX has to run
 * first, since it supplies the database, the images folder and the settings, and empties the two
 * path caches. The derived classes change only the table and column names.
 */
#include "documents/core/foto/FotoRighe.h"

#include <QVariant>
#include <vector>

#include "documents/core/foto/SelVykPhoto.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagsFoto.h"
#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"

namespace warf {

namespace {

// The tables of the default constructor: header, rows, and the rows' column that holds the
// header's ID.
const TabelleFotoRighe kFatture{"FATTURE", "RIGHE", "CODICEFATTURA"};

// The ANAMAG columns that name an image file for "ImmaginiCollegateA" 1 to
// 8, then NOTE for 9.
const char* const kColonneArticolo[] = {"CODICE2",          "CODICE3",          "CLASSIFICAZIONE1",
                                        "CLASSIFICAZIONE2", "CLASSIFICAZIONE3", "CLASSIFICAZIONE4",
                                        "CLASSIFICAZIONE5", "CLASSIFICAZIONE6", "NOTE"};
// Also the length of kColonneArticolo: the loop that builds the SELECT runs up to it, so the two
// must change together.
constexpr int kModoNote = 9;

// An article without extension is looked up with NULL, which IS NOT DISTINCT FROM matches to a
// NULL column; a plain "=" would find no row.
QVariant TestoONull(const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); }

// The separator keeps pairs apart that would otherwise join alike: "AB" with "C" and "A" with "BC"
// are both "ABC" without it.
QString ChiaveArticolo(const QString& codice, const QString& estensione)
{
    return codice + QChar(1) + estensione;
}

// The name of the article's image in the "<Immagine=name>" tag of its notes.
QString NomeDaTagImmagine(const QString& note)
{
    // The first tag counts, matched with its exact case: "Rosso <Immagine= a.png >" gives "a.png".
    // A tag without its closing ">" gives no name.
    const QString tag = QStringLiteral("<Immagine=");
    const int inizio = note.indexOf(tag);
    if (inizio < 0) return QString();
    const int da = inizio + tag.size();
    const int fine = note.indexOf(QLatin1Char('>'), da);
    if (fine < 0) return QString();
    return note.mid(da, fine - da).trimmed();
}

// The name with its extension replaced by ".jpg" (added when it has none).
QString ConEstensioneJpg(const QString& nome)
{
    // Just the last dot counts: "foto.v2.png" becomes "foto.v2.jpg", and "foto" becomes
    // "foto.jpg".
    const int punto = nome.lastIndexOf(QLatin1Char('.'));
    return (punto < 0 ? nome : nome.left(punto)) + QStringLiteral(".jpg");
}

struct RigaDocumento {
    int nriga;
    QString codice, estensione, note;
};

} // namespace

TFotoRigheFT::TFotoRigheFT() : TFotoRigheFT(kFatture) {}
TFotoRigheFT::TFotoRigheFT(const TabelleFotoRighe& tabelle) : tabelle_(tabelle) {}

TFotoRigheFT::~TFotoRigheFT()
{
    // The statements go before the transaction they run on is ended. A transaction lent through
    // Transazione is left to its owner.
    righe_.reset();
    aggiorna_.reset();
    ultimaFoto_.reset();
    articolo_.reset();
    if (propria_) propria_->forceEnd();
}

TFotoRigheOrdC::TFotoRigheOrdC() : TFotoRigheFT({"ORDC", "RIGHEORDC", "CODICEDOCUMENTO"}) {}
TFotoRigheDDT::TFotoRigheDDT() : TFotoRigheFT({"DDT", "RIGHEDDT", "CODICEDOCUMENTO"}) {}
TFotoRigheDDTCar::TFotoRigheDDTCar() : TFotoRigheFT({"DDTCAR", "RIGHEDDTCAR", "CODICEDOCUMENTO"}) {}

void TFotoRigheFT::SettaTabX(TTabXForm* contesto)
{
    contesto_ = contesto;
    percorsoImmagini_ = contesto_->CaricaParametro(QStringLiteral("PercorsoImmagini")).trimmed();
    bool numero = false;
    // A missing or non-numeric setting counts as 0, the mode that takes the article's code as the
    // image name.
    immaginiCollegateA_ = contesto_->ValoreTabX(QStringLiteral("ImmaginiCollegateA"), false).trimmed().toInt(&numero);
    if (!numero) immaginiCollegateA_ = 0;
    abilitaVykScanPhoto_ = contesto_->ValoreTabX(QStringLiteral("AbilitaVykScanPhoto"), false) == QLatin1String("1");
    // The cached paths depend on the settings just read, so a new setup must not reuse them.
    fotoVyk_.clear();
    immagini_.clear();
}

// The lent transaction wins; otherwise a private one is made at first need from the context's
// database, so SettaTabX must have run. Either is started again if it has ended meanwhile.
plat::Transaction& TFotoRigheFT::transazione()
{
    if (Transazione) {
        Transazione->startIfNeeded();
        return *Transazione;
    }
    if (!propria_) propria_ = AvviaTransazioneNoWait(contesto_->IBDatabase1);
    propria_->startIfNeeded();
    return *propria_;
}

plat::Statement& TFotoRigheFT::istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql)
{
    return IstruzioneAlPrimoUso(s, contesto_->IBDatabase1, transazione(), sql);
}

QString TFotoRigheFT::PercorsoFotoVyk(const QString& codice, const QString& estensione)
{
    const QString chiave = ChiaveArticolo(codice, estensione);
    // An empty path is cached too, so an article without a photo on many rows is queried once
    // until the next SettaTabX.
    if (auto it = fotoVyk_.find(chiave); it != fotoVyk_.end()) return it->second;
    // The newest active photo is taken, and the higher ID decides between equal times: with IDs 7
    // and 9 at the same DATAORA, 9 wins.
    plat::Statement& s = istruzione(
        ultimaFoto_, QStringLiteral("SELECT FIRST 1 PERCORSOFOTO, NOMEFILE FROM VYKITEMPHOTO WHERE STATUS = 'ATTIVO' "
                                    "AND CODICEITEM = :CODICE AND ESTENSIONECODICE IS NOT DISTINCT FROM :ESTENSIONE "
                                    "ORDER BY DATAORA DESC, ID DESC"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.setParam(QStringLiteral("ESTENSIONE"), TestoONull(estensione));
    s.execQuery();
    QString percorso;
    if (!s.eof()) percorso = ComponiPercorsoFoto(s.field(0).asString(), s.field(1).asString());
    s.close();
    fotoVyk_[chiave] = percorso;
    return percorso;
}

// The name comes from the code (mode 0) or from an ANAMAG column (1 to 9); any other mode, like an
// article not found, leaves it empty. The result is then an empty path, which NoteConFoto takes as
// no image. The file's existence is checked there, not here.
QString TFotoRigheFT::PercorsoImmagineArticolo(const QString& codice, const QString& estensione)
{
    const QString chiave = ChiaveArticolo(codice, estensione);
    if (auto it = immagini_.find(chiave); it != immagini_.end()) return it->second;
    QString nome;
    if (immaginiCollegateA_ == 0) {
        nome = codice;
    } else if (immaginiCollegateA_ >= 1 && immaginiCollegateA_ <= kModoNote) {
        // All nine columns are selected whatever the mode, so the text stays the same and the kept
        // statement still fits after SettaTabX changes the mode.
        QString sql = QStringLiteral("SELECT ");
        for (int i = 0; i < kModoNote; ++i)
            sql += (i ? QStringLiteral(", ") : QString()) + QLatin1String(kColonneArticolo[i]);
        sql += QStringLiteral(" FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE IS NOT DISTINCT FROM :ESTENSIONE");
        plat::Statement& s = istruzione(articolo_, sql);
        s.setParam(QStringLiteral("CODICE"), codice);
        s.setParam(QStringLiteral("ESTENSIONE"), TestoONull(estensione));
        s.execQuery();
        if (!s.eof()) {
            // Modes count from 1 and fields from 0: mode 3 reads field 2, CLASSIFICAZIONE1, while
            // mode 9 reads field 8, NOTE, where the name sits inside a tag.
            const QString valore = s.field(immaginiCollegateA_ - 1).asString();
            nome = immaginiCollegateA_ == kModoNote ? NomeDaTagImmagine(valore) : valore.trimmed();
        }
        s.close();
    }
    QString percorso;
    if (!nome.isEmpty()) {
        const QString file = ConEstensioneJpg(SostituisciCaratteriNomeFile(nome, QStringLiteral("--")));
        // A name that would lead out of the images folder leaves the path empty.
        if (plat::staysInsideFolder(file)) percorso = plat::withTrailingSeparator(percorsoImmagini_) + file;
    }
    immagini_[chiave] = percorso;
    return percorso;
}

// Returns true with the new text in nuove, or false with nuove untouched when the notes already
// have a photo or no file is found. A photo already present is therefore never replaced.
bool TFotoRigheFT::NoteConFoto(const QString& codice, const QString& estensione, const QString& note, QString& nuove)
{
    TTagsFoto tags;
    tags.LeggiTesto(note);
    if (tags.HaFoto()) return false;
    if (abilitaVykScanPhoto_) {
        const QString foto = PercorsoFotoVyk(codice, estensione);
        // The stored path may name a file that is no longer there; the search then falls back to
        // the article's image.
        if (!foto.isEmpty() && plat::fileExists(foto)) {
            tags.SettaFotoVyk(foto);
            nuove = tags.Testo();
            return true;
        }
    }
    const QString immagine = PercorsoImmagineArticolo(codice, estensione);
    if (!immagine.isEmpty() && plat::fileExists(immagine)) {
        tags.SettaFotoAnamag(immagine);
        nuove = tags.Testo();
        return true;
    }
    return false;
}

// Throws ErroreDocumento on a missing folder or a failed update, and does not commit: rows updated
// before a failure stay pending until the caller ends the transaction.
void TFotoRigheFT::AggiornaFotoRighe(int idDocumento)
{
    // The folder is required even when the photos would all come from VYKITEMPHOTO, whose paths
    // are not built from it.
    if (percorsoImmagini_.isEmpty()) throw ErroreDocumento(QStringLiteral("Percorso immagini utente non impostato"));
    if (!plat::folderExists(percorsoImmagini_))
        throw ErroreDocumento(QStringLiteral("Percorso immagini utente %1 non trovato").arg(percorsoImmagini_));

    const QString righe = QLatin1String(tabelle_.righe);
    const QString chiave = QLatin1String(tabelle_.chiave);
    // The rows are copied out and the query closed before the first UPDATE, so no cursor is open
    // on the table being changed.
    std::vector<RigaDocumento> elenco;
    {
        plat::Statement& s = istruzione(
            righe_, QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.ESTENSIONECODICE, R.NOTE FROM %1 T JOIN %2 R "
                                   "ON R.%3 = T.ID WHERE T.ID = :ID AND R.CODICEARTICOLO IS NOT NULL ORDER BY R.NRIGA")
                        .arg(QLatin1String(tabelle_.testata), righe, chiave));
        s.setParam(QStringLiteral("ID"), idDocumento);
        for (s.execQuery(); !s.eof(); s.next())
            elenco.push_back({s.field(0).asInteger(), s.field(1).asString(), s.field(2).asString(), s.field(3).asString()});
        s.close();
    }
    for (const RigaDocumento& r : elenco) {
        QString nuove;
        if (!NoteConFoto(r.codice, r.estensione, r.note, nuove)) continue;
        try {
            plat::Statement& u = istruzione(
                aggiorna_, QStringLiteral("UPDATE %1 SET NOTE = :NOTE WHERE %2 = :DOCUMENTO AND NRIGA = :NRIGA").arg(righe, chiave));
            u.setParam(QStringLiteral("NOTE"), nuove);
            u.setParam(QStringLiteral("DOCUMENTO"), idDocumento);
            u.setParam(QStringLiteral("NRIGA"), r.nriga);
            u.execQuery();
        } catch (const std::exception& e) {
            const auto* db = dynamic_cast<const plat::DbError*>(&e);
            throw ErroreDocumento(QStringLiteral("Fallito aggiornamento note righe\r") +
                                  (db ? db->text() : QString::fromUtf8(e.what())));
        }
    }
}

// Returns silently when the ID is not a number or the type has no photos. Standard exceptions end
// in a message to the user and do not reach the caller. Afterwards foto still points to contesto
// and its transaction, so contesto must outlive any further use of foto.
void CheckFotoNoteRighe(TTabXForm& contesto, TFotoRigheFT& foto, const QString& id, bool perLinea)
{
    bool numero = false;
    const qint64 documento = id.trimmed().toLongLong(&numero);
    if (!numero) return;
    plat::Transaction& tr = contesto.IBTransaction1;
    const QString messaggio = QStringLiteral("Errore interno durante l'assegnazione delle foto alle note righe\r");
    try {
        bool abilitata = false;
        {
            // The type as it is stored now, whatever the window's snapshot.
            TransazioneLettura lettura(&contesto.IBDatabase1);
            plat::Statement s(&contesto.IBDatabase1, lettura.get());
            // With perLinea the type must match the document's line as well as its code. Table
            // names cannot be parameters, so they are joined into the text.
            s.setSql(QStringLiteral("SELECT B.ABILITAFOTO FROM ") + QString::fromLatin1(foto.Tabelle().testata) +
                     QStringLiteral(" A JOIN TIPIDOC B ON (A.TIPODOCUMENTO = B.TIPODOCUMENTO") +
                     (perLinea ? QStringLiteral(" AND B.LINEA = A.LINEA") : QString()) +
                     QStringLiteral(") WHERE A.ID = :ID"));
            s.setParam(QStringLiteral("ID"), documento);
            s.execQuery();
            // No matching type, a NULL flag and a zero all mean disabled.
            abilitata = !s.eof() && !s.field(0).isNull() && s.field(0).asInteger() != 0;
            s.close();
        }
        if (!abilitata) return;
        tr.startIfNeeded();
        foto.SettaTabX(&contesto);
        // Lending the window's transaction puts the reads and every row update under the single
        // commit below.
        foto.Transazione = &tr;
        foto.AggiornaFotoRighe(int(documento));
        // The retaining forms end the work but keep the transaction open for the window.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // If the third row fails, the updates of the first two are undone as well, with anything
        // else uncommitted on this transaction. The error may also have come before tr was
        // started, hence the check. A failing rollback is swallowed so that the user still sees
        // the first error.
        try {
            if (tr.inTransaction()) tr.rollbackRetaining();
        } catch (const std::exception&) {
        }
        const auto* d = dynamic_cast<const ErroreDocumento*>(&e);
        Errore(messaggio + (d ? d->text() : QString::fromUtf8(e.what())));
    }
}

} // namespace warf
