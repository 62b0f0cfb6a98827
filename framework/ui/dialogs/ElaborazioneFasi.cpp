#include "framework/ui/dialogs/ElaborazioneFasi.h"

#include <QPlainTextEdit>
#include <QTime>
#include <cmath>

#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/ui/Messages.h"

namespace warf {

TElaborazioneFasi::TElaborazioneFasi(QWidget* finestra, QPlainTextEdit* log, int numeroFasi)
    : finestra_(finestra), log_(log), info_(std::make_unique<TInfoElabForm>(finestra)), numeroFasi_(numeroFasi)
{
    if (finestra) info_->setWindowIcon(finestra->windowIcon());
    info_->BarraProgresso->hide();
    info_->ButtonAnnulla->hide();
    info_->Label2->setAlignment(Qt::AlignHCenter);
    // Phase titles with two dates are longer than the window's own lines.
    info_->resize(560, info_->height());
    info_->Label1->setFixedWidth(535);
    info_->Label2->setFixedWidth(535);
}

TElaborazioneFasi::~TElaborazioneFasi()
{
    SbloccaComandi();
    info_->hide();
}

QString TElaborazioneFasi::TitoloFase(const QString& testo, int fase, int numeroFasi)
{
    return testo + QStringLiteral(" (fase ") + QString::number(fase) + QStringLiteral(" di ") +
           QString::number(numeroFasi) + QLatin1Char(')');
}

QString TElaborazioneFasi::Ora() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }

void TElaborazioneFasi::Mostra(const QString& riga2)
{
    info_->Label2->setText(riga2);
    info_->show();
    info_->raise();
    TInfoElabForm::ElaboraEventi();
    ++eventi_;
}

void TElaborazioneFasi::Nascondi() { info_->hide(); }

void TElaborazioneFasi::BloccaComandi(const QList<QWidget*>& comandi)
{
    for (QWidget* w : comandi) {
        if (!w) continue;
        bloccati_.emplace_back(QPointer<QWidget>(w), w->isEnabled());
        w->setEnabled(false);
    }
}

void TElaborazioneFasi::SbloccaComandi()
{
    for (auto& [w, attivo] : bloccati_)
        if (w) w->setEnabled(attivo);
    bloccati_.clear();
}

void TElaborazioneFasi::Registra(const QString& riga)
{
    if (log_) log_->appendPlainText(riga);
}

void TElaborazioneFasi::Inizio() { Registra(QStringLiteral("Ora inizio elaborazione: ") + Ora()); }
void TElaborazioneFasi::Fine() { Registra(QStringLiteral("Ora fine elaborazione: ") + Ora()); }

void TElaborazioneFasi::Fase(int n, const QString& testo, bool primaRiga)
{
    fase_ = n;
    const QString titolo = TitoloFase(testo, n, numeroFasi_);
    info_->BarraProgresso->hide();
    info_->ButtonAnnulla->hide();
    if (primaRiga) {
        info_->Label1->setText(titolo);
        info_->Label2->clear();
    } else {
        info_->Label1->clear();
        info_->Label2->setText(titolo);
    }
    Registra(titolo);
    TInfoElabForm::ElaboraEventi();
    ++eventi_;
}

void TElaborazioneFasi::MostraAvanzamento()
{
    info_->BarraProgresso->setValue(0);
    info_->BarraProgresso->show();
    info_->ButtonAnnulla->show();
}

bool TElaborazioneFasi::Avanza(qint64 fatti, qint64 totale, const QString& riga2)
{
    if (!riga2.isEmpty()) info_->Label2->setText(riga2);
    const int percentuale = totale > 0 ? int(std::lround(double(fatti) * 100.0 / double(totale))) : 0;
    info_->Avanza(percentuale);
    ++eventi_;
    if (OnAvanza) OnAvanza(*this);
    if (!info_->Annullato) return true;
    if (!annullataRegistrata_) {
        Registra(QStringLiteral("Elaborazione annullata"));
        annullataRegistrata_ = true;
    }
    return false;
}

bool TElaborazioneFasi::Annullato() const { return info_->Annullato; }

void TElaborazioneFasi::Fallimento(const QString& linea, const QString& testoDb, const QString& causa)
{
    Registra(linea);
    Registra(testoDb);
    info_->hide();
    if (PrimaDelMessaggio) PrimaDelMessaggio();
    QString testo = QStringLiteral("Elaborazione interrotta");
    if (!causa.isEmpty()) testo += QStringLiteral("\r\n\r\n") + causa;
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, finestra_.data());
}

} // namespace warf
