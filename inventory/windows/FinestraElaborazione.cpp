/*
 * Gives the inventory windows their common way to run a command, report its failure and hold its
 * resources. EseguiComando catches what a command throws, puts the engine's text in the log and
 * shows the user a cause chosen by CausaErrore. TransazioneComando undoes uncommitted work when it
 * leaves scope, so by the time the failure is shown, a transaction local to the command has ended.
 * The remaining functions reserve the warehouse, fill the window's title and show the configured
 * causals.
 */
#include "inventory/windows/FinestraElaborazione.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/Dataset.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf::finestra_elaborazione {

QString CausaErrore(const std::exception& e)
{
    // The first three kinds return their own text; Altro leaves the switch and gets the general
    // message after it.
    switch (GenereErrore(e)) {
    case GenereErroreDb::InUso:
        return QString::fromUtf8("Alcuni dati sono in uso da un altro utente: nessuna modifica è stata salvata. "
                                 "Riprovare quando l'altro utente avrà terminato.");
    case GenereErroreDb::Duplicato:
        return QString::fromUtf8("Un dato da scrivere è già presente nell'archivio, o un altro utente lo sta "
                                 "registrando in questo momento: nessuna modifica è stata salvata. Riprovare tra "
                                 "qualche istante; se l'errore si ripete, verificare lo storico aperture e i "
                                 "progressivi del magazzino.");
    case GenereErroreDb::Rifiutato:
        return QString::fromUtf8("L'archivio non accetta i dati da scrivere (un suo vincolo o controllo non è "
                                 "rispettato): nessuna modifica è stata salvata. Verificare i dati del magazzino e "
                                 "riprovare; se l'errore si ripete, rivolgersi all'assistenza.");
    case GenereErroreDb::Altro:
        break;
    }
    return QString::fromUtf8("Errore dell'archivio durante l'elaborazione: nessuna modifica è stata salvata. "
                             "Riprovare; se l'errore si ripete, rivolgersi all'assistenza.");
}

QString Dettaglio(const std::exception& e)
{
    // The database error is looked for first, then the dataset error, since both carry a ready
    // QString; what() is the fallback and is read as UTF-8.
    if (const plat::DbError* d = ErroreDbDi(e)) return d->text();
    if (const auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

bool EseguiComando(QWidget* w, QPlainTextEdit* log, const std::function<void()>& comando)
{
    // The texts are copied out of the handler so that the message box opens after the exception
    // has been released, not while it is still being handled.
    QString causa, dettaglio;
    try {
        comando();
        return true;
    } catch (const std::exception& e) {
        causa = CausaErrore(e);
        dettaglio = Dettaglio(e);
    }
    // The log gets the engine's text before the box opens, so it is already readable behind the
    // message.
    if (log) {
        log->appendPlainText(QStringLiteral("Elaborazione fallita:"));
        log->appendPlainText(dettaglio);
    }
    errore(TestoErrore(QStringLiteral("Elaborazione interrotta"), causa), w);
    return false;
}

void avviso(const QString& testo, QWidget* w) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, w); }

void errore(const QString& testo, QWidget* w) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, w); }

QPushButton* Pulsante(QWidget* padre, const QString& testo, const char* nome, bool autoDefault)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    if (autoDefault) b->setAutoDefault(true);
    return b;
}

QLineEdit* CampoStatico(QWidget* padre, const char* nome)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

TransazioneComando::TransazioneComando(plat::Database& db, bool snapshot) : tr(&db)
{
    // Concurrency gives the command one stable view of the data for its whole length; nowait makes
    // a row locked by another user fail at once instead of blocking the window.
    if (snapshot) tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
}

TransazioneComando::~TransazioneComando() { Termina(); }

void TransazioneComando::Termina()
{
    // After a commit the transaction is no longer active, so the destructor passes through here
    // without undoing anything.
    if (!tr.inTransaction()) return;
    try {
        tr.rollback();
    } catch (...) {
        // The failure is swallowed because this also runs from the destructor, possibly while
        // another exception is unwinding, where a second one would end the program.
        tr.forceEnd();
    }
}

void TransazioneComando::Riprendi()
{
    // While the transaction is still open this does nothing, and the command keeps the view it
    // already has.
    if (!tr.inTransaction()) tr.start();
}

void VerificaMagazzinoEApertura(TDataModuleWarf& dm, QWidget* w)
{
    // The opening is checked only when the warehouse is valid, so at most one warning appears. The
    // result is not returned: the caller cannot tell from this call whether a check failed.
    QString messaggio;
    if (!dm.VerificaMagazzinoCorrente(messaggio))
        avviso(messaggio, w);
    else if (!dm.CheckUltimaApertura())
        avviso(QStringLiteral("Errore interno durante il check dell'apertura corrente"), w);
}

QString TitoloSulMagazzino(TFinestraModulo& f, TDataModuleWarf& dm, const QString& titolo)
{
    QString descrizione;
    dm.DescrizioneMagazzinoCorrente(descrizione);
    // The title has to be set first, because the next statement reads the caption back and appends
    // the warehouse to it.
    f.ImpostaTitolo(titolo);
    f.setCaption(f.caption() + QStringLiteral(" - Magazzino: ") + dm.MagazzinoCorrente + QStringLiteral(" (") +
                 descrizione + QLatin1Char(')'));
    return descrizione;
}

void MostraCausale(TTabXForm& ctx, const QString& codice, QLineEdit* edit)
{
    // Cleared before anything else, so that an empty or unknown code does not leave the previous
    // causal on show.
    edit->clear();
    if (codice.isEmpty()) return;
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBDatabase1.readTransaction());
    ImpostaIstruzione(s, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM CAUMAG1 WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    s.execQuery();
    // Only the code is trimmed: a stored "12  " with description "Scarico" shows as "12 -
    // Scarico".
    if (!s.eof()) edit->setText(s.field(0).asString().trimmed() + QStringLiteral(" - ") + s.field(1).asString());
    s.close();
}

void LeggiCausaliChiusuraApertura(TDataModuleWarf& dm, QString& chiusura, QString& apertura, QLineEdit* campoChiusura,
                                  QLineEdit* campoApertura)
{
    // Trimming makes a setting of blanks equal to a missing one, and MostraCausale then leaves its
    // field empty.
    chiusura = dm.ValoreTabX(QStringLiteral("CausaleChiusura"), false).trimmed();
    apertura = dm.ValoreTabX(QStringLiteral("CausaleApertura"), false).trimmed();
    MostraCausale(*dm.Contesto(), chiusura, campoChiusura);
    MostraCausale(*dm.Contesto(), apertura, campoApertura);
}

namespace {

// A hold of kind `Presa` on the warehouse, or nullptr after telling over `w`
// why it was refused (a warning) or failed (an error with its cause).
template <class Presa>
std::unique_ptr<Presa> Prendi(plat::Database& db, int magazzino, QWidget* w)
{
    // A refusal is caught ahead of the general case so that it keeps its own text and appears as a
    // warning, not as an internal error.
    try {
        return std::make_unique<Presa>(db, magazzino);
    } catch (const TPresaRifiutata& e) {
        avviso(e.testo(), w);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile riservare il magazzino"), CausaErrore(e)), w);
    }
    return nullptr;
}

} // namespace

// A null result means the user has already been told, so the caller only has to stop. Otherwise
// the caller owns the hold and keeps the pointer for as long as the command needs it.
std::unique_ptr<TPresaChiusura> PresaChiusura(plat::Database& db, int magazzino, QWidget* w)
{
    return Prendi<TPresaChiusura>(db, magazzino, w);
}

std::unique_ptr<TPresaMagazzino> PresaMovimenti(plat::Database& db, int magazzino, QWidget* w)
{
    return Prendi<TPresaMagazzino>(db, magazzino, w);
}

} // namespace warf::finestra_elaborazione
