#include "inventory/windows/FinestraElaborazione.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf::finestra_elaborazione {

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
    if (snapshot) tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
}

TransazioneComando::~TransazioneComando() { Termina(); }

void TransazioneComando::Termina()
{
    if (!tr.inTransaction()) return;
    try {
        tr.rollback();
    } catch (...) {
        tr.forceEnd();
    }
}

void TransazioneComando::Riprendi()
{
    if (!tr.inTransaction()) tr.start();
}

void VerificaMagazzinoEApertura(TDataModuleWarf& dm, QWidget* w)
{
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
    f.ImpostaTitolo(titolo);
    f.setCaption(f.caption() + QStringLiteral(" - Magazzino: ") + dm.MagazzinoCorrente + QStringLiteral(" (") +
                 descrizione + QLatin1Char(')'));
    return descrizione;
}

void MostraCausale(TTabXForm& ctx, const QString& codice, QLineEdit* edit)
{
    edit->clear();
    if (codice.isEmpty()) return;
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBDatabase1.readTransaction());
    ImpostaIstruzione(s, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM CAUMAG1 WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    s.execQuery();
    if (!s.eof()) edit->setText(s.field(0).asString().trimmed() + QStringLiteral(" - ") + s.field(1).asString());
    s.close();
}

void LeggiCausaliChiusuraApertura(TDataModuleWarf& dm, QString& chiusura, QString& apertura, QLineEdit* campoChiusura,
                                  QLineEdit* campoApertura)
{
    chiusura = dm.ValoreTabX(QStringLiteral("CausaleChiusura"), false).trimmed();
    apertura = dm.ValoreTabX(QStringLiteral("CausaleApertura"), false).trimmed();
    MostraCausale(*dm.Contesto(), chiusura, campoChiusura);
    MostraCausale(*dm.Contesto(), apertura, campoApertura);
}

std::unique_ptr<TPresaChiusura> PresaChiusura(plat::Database& db, int magazzino, QWidget* w)
{
    try {
        return std::make_unique<TPresaChiusura>(db, magazzino);
    } catch (const TPresaRifiutata& e) {
        avviso(e.testo(), w);
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore interno: impossibile riservare il magazzino\r") + e.text(), w);
    }
    return nullptr;
}

} // namespace warf::finestra_elaborazione
