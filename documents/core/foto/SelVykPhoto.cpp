/*
 * Runs one photo choice as short transactions around a blocking child process. ScegliFoto commits
 * a call row, starts the viewer with that row's id, then reads back the chosen photo's id and,
 * with it, the folder and name that ComponiPercorsoFoto joins into a path. The three statements
 * share one transaction, created on first use and ended after each step, so it is not open while
 * the viewer runs. SettaTabX must come before ScegliFoto, because the steps reach the database
 * through the context.
 */
#include "documents/core/foto/SelVykPhoto.h"

#include <QStringList>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/process/Process.h"

namespace warf {

namespace {

// The longest item code and extension the call row holds.
constexpr int kLunghezzaCodiceItem = 50;
constexpr int kLunghezzaEstensione = 10;

// A dot counts only after the last separator of either style: "a.b/foto" has no extension,
// "foto.png" has one. With neither dot nor separator both searches give -1, and the answer is
// false.
bool HaEstensione(const QString& nome)
{
    const int barra = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    return nome.lastIndexOf(QLatin1Char('.')) > barra;
}

QVariant TestoONull(const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); }

} // namespace

QString ComponiPercorsoFoto(const QString& cartella, const QString& nomeFile)
{
    // Trimmed before the checks, so a folder or name made only of blanks counts as missing.
    const QString c = cartella.trimmed();
    const QString n = nomeFile.trimmed();
    if (c.isEmpty() || n.isEmpty() || !plat::staysInsideFolder(n)) return QString();
    QString percorso = plat::withTrailingSeparator(c) + n;
    if (!HaEstensione(n)) percorso += QStringLiteral(".jpg");
    return percorso;
}

TSelVykPhoto::TSelVykPhoto() = default;
TSelVykPhoto::~TSelVykPhoto()
{
    // The statements go first, since they were built on the transaction that is ended after them.
    inserimento_.reset();
    chiamata_.reset();
    foto_.reset();
    if (transazione_) transazione_->forceEnd();
}

plat::Transaction& TSelVykPhoto::transazione()
{
    if (!transazione_) {
        transazione_ = std::make_unique<plat::Transaction>(&contesto_->IBDatabase1);
        // With no wait, a lock conflict comes back at once as an error instead of blocking the
        // window.
        ImpostaParametriTransazione(*transazione_, {tpConcurrency, tpNowait});
    }
    return *transazione_;
}

int TSelVykPhoto::inserisciChiamata()
{
    const QString testa = QStringLiteral("Fallito inserimento record VYKVIEWERCALL\r");
    // Checked before the transaction starts, so the message can name the field and no row is
    // written: 50 characters pass, 51 throw.
    if (CodiceItem.size() > kLunghezzaCodiceItem)
        throw ErroreDocumento(testa + QStringLiteral("Il codice dell'elemento supera i %1 caratteri").arg(kLunghezzaCodiceItem));
    if (EstensioneCodice.size() > kLunghezzaEstensione)
        throw ErroreDocumento(testa + QStringLiteral("L'estensione del codice supera i %1 caratteri").arg(kLunghezzaEstensione));
    plat::Transaction& tr = transazione();
    int id = 0;
    QString errore;
    try {
        tr.start();
        plat::Statement& s = IstruzioneAlPrimoUso(
            inserimento_, contesto_->IBDatabase1, tr,
            QStringLiteral("INSERT INTO VYKVIEWERCALL (ID, DATAORA, OPERATORE, CODICEITEM, ESTENSIONECODICE, IDFOTOSCELTA) "
                           "VALUES (GEN_ID(ID_VYKVIEWERCALL_COUNTER, 1), CURRENT_TIMESTAMP, :OPERATORE, :CODICEITEM, "
                           ":ESTENSIONECODICE, NULL) RETURNING ID"));
        s.setParam(QStringLiteral("OPERATORE"), contesto_->GetNumUser());
        s.setParam(QStringLiteral("CODICEITEM"), TestoONull(CodiceItem));
        s.setParam(QStringLiteral("ESTENSIONECODICE"), TestoONull(EstensioneCodice));
        s.execQuery();
        // RETURNING hands back the generated id in the same statement; it is read before the
        // close.
        id = s.field(0).asInteger();
        s.close();
    } catch (const plat::DbError& e) {
        errore = e.text();
    } catch (const std::exception& e) {
        errore = QString::fromUtf8(e.what());
    }
    // Committed whatever happened: the viewer must see the row.
    try {
        // Reached after a failed insert too, so the transaction does not stay open. A commit error
        // is reported only when no earlier error is held, which keeps the first cause.
        if (tr.inTransaction()) tr.commit();
    } catch (const plat::DbError& e) {
        tr.forceEnd();
        if (errore.isEmpty()) errore = e.text();
    }
    if (!errore.isEmpty()) throw ErroreDocumento(testa + errore);
    return id;
}

template <class Lettura>
auto TSelVykPhoto::leggiPerId(std::unique_ptr<plat::Statement>& istruzione, const QString& sql, int id, Lettura leggi)
{
    plat::Transaction& tr = transazione();
    // A concurrency transaction sees what was committed before it started, so it must start after
    // the viewer has ended to see the choice.
    tr.start();
    FineTransazione fine(tr);  // the read ends with the step, early or not
    plat::Statement& s = IstruzioneAlPrimoUso(istruzione, contesto_->IBDatabase1, tr, sql);
    s.setParam(QStringLiteral("ID"), id);
    s.execQuery();
    auto valore = leggi(s);
    s.close();
    return valore;
}

int TSelVykPhoto::fotoScelta(int idChiamata)
{
    // A missing row and a null choice both give 0, which ScegliFoto takes as nothing chosen.
    return leggiPerId(chiamata_, QStringLiteral("SELECT IDFOTOSCELTA FROM VYKVIEWERCALL WHERE ID = :ID"), idChiamata,
                      [](plat::Statement& s) { return s.eof() || s.field(0).isNull() ? 0 : s.field(0).asInteger(); });
}

QString TSelVykPhoto::percorsoDellaFoto(int idFoto)
{
    return leggiPerId(foto_, QStringLiteral("SELECT PERCORSOFOTO, NOMEFILE FROM VYKITEMPHOTO WHERE ID = :ID"), idFoto,
                      [](plat::Statement& s) {
                          return s.eof() ? QString() : ComponiPercorsoFoto(s.field(0).asString(), s.field(1).asString());
                      });
}

bool TSelVykPhoto::ScegliFoto()
{
    idChiamata_ = inserisciChiamata();
    // Cleared before the first return of false, so an earlier choice's path cannot pass for this
    // one.
    PercorsoFoto.clear();
    const QString visore = contesto_->CartellaProgramma + NomeVisore();
    if (!plat::fileExists(visore)) return false;
    const QStringList argomenti{QStringLiteral("Utente=") + QString::number(contesto_->GetNumUser()),
                                QStringLiteral("Ditta=") + contesto_->Ditta,
                                QStringLiteral("VykViewerCall=") + QString::number(idChiamata_)};
    plat::ProcessOptions opzioni;
    opzioni.keepEvents = false;  // the windows wait for the viewer without repainting
    opzioni.newProcessGroup = true;
    const plat::ProcessResult r = plat::runProgram(visore, argomenti, opzioni);
    if (!r.started) throw ErroreDocumento(QStringLiteral("Errore indefinito durante l'esecuzione di %1").arg(visore));
    // A choice already written to the call row is ignored when the viewer ends with another code.
    if (!r.finished || r.exitCode != 0) return false;
    const int idFoto = fotoScelta(idChiamata_);
    if (idFoto == 0) return false;
    const QString percorso = percorsoDellaFoto(idFoto);
    if (percorso.isEmpty()) return false;
    PercorsoFoto = percorso;
    return true;
}

void RegistraSceltaFoto()
{
    RegistraApertura(Finestre::SceltaFoto, [](TRichiestaApertura& r) {
        // Both the slot and the context it points to are tested, as the slot may be empty.
        if (!r.SlotContesto || !*r.SlotContesto)
            throw ErroreDocumento(QStringLiteral("Scelta della foto non disponibile: manca il contesto di chiamata"));
        TSelVykPhoto scelta;
        scelta.SettaTabX(*r.SlotContesto);
        scelta.CodiceItem = r.Codice;
        scelta.EstensioneCodice = r.Estensione;
        r.Scelto = scelta.ScegliFoto();
        if (r.Scelto) r.Valori[QStringLiteral("PercorsoFoto")] = scelta.PercorsoFoto;
    });
}

} // namespace warf
