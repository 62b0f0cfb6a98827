#include "custom/seasons/CambioFinestraBexoniForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

const QString kInesistente = QStringLiteral("Attenzione: ordine inesistente");

} // namespace

QString NumeroVoce(const QString& voce) { return voce.section(QLatin1Char('-'), 0, 0).trimmed(); }

TCambioFinestraBexoniForm::TCambioFinestraBexoniForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento,
                                                     QWidget* parent)
    : TFinestraStrumento(slotDataModule, strumento, parent)
{
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditNumero = new QLineEdit(this);
    EditNumero->setObjectName(QStringLiteral("EditNumero"));
    ButtonNumero = new QPushButton(QStringLiteral("Numero ordine"), this);
    ButtonNumero->setObjectName(QStringLiteral("ButtonNumero"));
    ComboBoxScaglione = new QComboBox(this);
    ComboBoxScaglione->setObjectName(QStringLiteral("ComboBoxScaglione"));
    ComboBoxFinestra = new QComboBox(this);
    ComboBoxFinestra->setObjectName(QStringLiteral("ComboBoxFinestra"));
    for (QComboBox* c : {ComboBoxScaglione, ComboBoxFinestra}) c->setMinimumContentsLength(36);
    g->addWidget(ButtonNumero, 0, 0);
    g->addWidget(EditNumero, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Scaglione"), this), 1, 0);
    g->addWidget(ComboBoxScaglione, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Finestra"), this), 2, 0);
    g->addWidget(ComboBoxFinestra, 2, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch(1);
    auto* b = new QHBoxLayout;
    ButtonCambia = new QPushButton(QStringLiteral("Cambia"), this);
    ButtonCambia->setObjectName(QStringLiteral("ButtonCambia"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    b->addStretch(1);
    b->addWidget(ButtonCambia);
    b->addWidget(ButtonChiudi);
    v->addLayout(b);
    resize(520, 200);

    connect(EditNumero, &QLineEdit::textChanged, this, plat::guarded([this] { EditNumeroChange(); }, this));
    connect(EditNumero, &QLineEdit::editingFinished, this, plat::guarded([this] { EditNumeroExit(); }, this));
    connect(ComboBoxScaglione, &QComboBox::activated, this, plat::guarded([this] { ComboBoxScaglioneChange(); }, this));
    connect(ButtonNumero, &QPushButton::clicked, this, plat::guarded([this] { ButtonNumeroClick(); }, this));
    connect(ButtonCambia, &QPushButton::clicked, this, plat::guarded([this] { ButtonCambiaFinestraClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    ComandiScrittura({ButtonCambia});
}

QStringList TCambioFinestraBexoniForm::ordine()
{
    bool intero = false;
    const int numero = EditNumero->text().trimmed().toInt(&intero);
    if (!intero) return {QString(), QString(), QString()};
    TTabXForm& c = *Contesto();
    c.IBTransaction1.startIfNeeded();
    const auto righe = LeggiRighe(c.IBDatabase1, c.IBTransaction1,
                                  QStringLiteral("SELECT FIRST 1 STAGIONE, NRSCAGLIONE, NRFINESTRA FROM PS_ORDINI WHERE "
                                                 "NUMEROORDINE = :N"),
                                  {{QStringLiteral("N"), numero}});
    if (righe.empty()) return {QString(), QString(), QString()};
    return {testo(righe[0][0]), testo(righe[0][1]), testo(righe[0][2])};
}

void TCambioFinestraBexoniForm::EditNumeroChange()
{
    if (EditNumero->text().trimmed().isEmpty()) return;
    // A number that is no whole number names no order: both lists empty.
    const QStringList o = ordine();
    ComboBoxScaglione->clear();
    if (!o[0].isEmpty()) {
        TTabXForm& c = *Contesto();
        for (const QVariantList& r :
             LeggiRighe(c.IBDatabase1, c.IBTransaction1,
                        QStringLiteral("SELECT NRSCAGLIONE, DATALIMITE, DESCRIZIONE FROM PS_SCAGLIONIACCORDINI WHERE "
                                       "IDSTAGIONE = :S ORDER BY NRSCAGLIONE"),
                        {{QStringLiteral("S"), o[0].toInt()}}))
            ComboBoxScaglione->addItem(testo(r[0]) + QStringLiteral(" - ") +
                                       (r[1].isNull() ? QString() : plat::dateToStr(r[1].toDate())) + QStringLiteral(" - ") +
                                       testo(r[2]));
        int scelto = -1;
        for (int i = 0; i < ComboBoxScaglione->count(); ++i)
            if (NumeroVoce(ComboBoxScaglione->itemText(i)) == o[1]) scelto = i;
        ComboBoxScaglione->setCurrentIndex(scelto);
    }
    ComboBoxScaglioneChange();
}

void TCambioFinestraBexoniForm::ComboBoxScaglioneChange()
{
    const QString scaglione = ComboBoxScaglione->currentIndex() < 0 ? QString() : NumeroVoce(ComboBoxScaglione->currentText());
    const QStringList o = ordine();
    ComboBoxFinestra->clear();
    if (scaglione.isEmpty() || o[0].isEmpty()) return;
    TTabXForm& c = *Contesto();
    for (const QVariantList& r :
         LeggiRighe(c.IBDatabase1, c.IBTransaction1,
                    QStringLiteral("SELECT NRFINESTRA, DESCRIZIONE FROM PS_FINESTRESTAGIONI WHERE IDSTAGIONE = :S AND "
                                   "NRSCAGLIONE = :C ORDER BY NRFINESTRA"),
                    {{QStringLiteral("S"), o[0].toInt()}, {QStringLiteral("C"), scaglione.toInt()}}))
        ComboBoxFinestra->addItem(testo(r[0]) + QStringLiteral(" - ") + testo(r[1]));
    int scelta = -1;
    for (int i = 0; i < ComboBoxFinestra->count(); ++i)
        if (NumeroVoce(ComboBoxFinestra->itemText(i)) == o[2]) scelta = i;
    ComboBoxFinestra->setCurrentIndex(scelta);
}

void TCambioFinestraBexoniForm::ButtonNumeroClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PS_ORDINI"), kProgettoStrumenti, 162, 163,
                   {{QStringLiteral("NUMEROORDINE"), QStringLiteral("Num. ordine")},
                    {QStringLiteral("CODCLI"), QStringLiteral("Cliente")},
                    {QStringLiteral("CODDEST"), QStringLiteral("Destinatario")}},
                   QStringLiteral("NUMEROORDINE"), QString(), QString());
    QString risposta;
    if (!EseguiRicerca(r, Contesto()->GetNumUser(), risposta)) return;
    EditNumero->setText(risposta.section(QLatin1Char(';'), 0, 0).trimmed());
}

void TCambioFinestraBexoniForm::EditNumeroExit()
{
    // Told once for each number left, not again when a box takes the focus.
    const QString numero = EditNumero->text().trimmed();
    if (numero.isEmpty() || numero == numeroAvvisato_ || !ordine()[0].isEmpty()) return;
    numeroAvvisato_ = numero;
    Avviso(kInesistente);
}

void TCambioFinestraBexoniForm::ButtonCambiaFinestraClick()
{
    if (!ModificaConsentita()) return;
    if (ordine()[0].isEmpty()) {
        numeroAvvisato_ = EditNumero->text().trimmed();
        Avviso(kInesistente);
        return;
    }
    if (ComboBoxScaglione->currentIndex() < 0 || ComboBoxFinestra->currentIndex() < 0) {
        Avviso(QStringLiteral("Attenzione: scegliere lo scaglione e la finestra in cui spostare l'ordine"));
        return;
    }
    if (!Conferma(QStringLiteral("Cambia la finestra dell'ordine selezionato?"))) return;
    bool n1 = false, n2 = false, n3 = false;
    const int numero = EditNumero->text().trimmed().toInt(&n1);
    const int scaglione =
        ComboBoxScaglione->currentIndex() < 0 ? 0 : NumeroVoce(ComboBoxScaglione->currentText()).toInt(&n2);
    const int finestra = ComboBoxFinestra->currentIndex() < 0 ? 0 : NumeroVoce(ComboBoxFinestra->currentText()).toInt(&n3);
    try {
        if (!n1 || !n2 || !n3) throw std::runtime_error("numero, scaglione o finestra mancante");
        TTabXForm& c = *Contesto();
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1);
        ambito.Esegui(QStringLiteral("UPDATE PS_ORDINI SET NRFINESTRA = :F, NRSCAGLIONE = :C WHERE NUMEROORDINE = :N"),
                      {{QStringLiteral("F"), finestra}, {QStringLiteral("C"), scaglione}, {QStringLiteral("N"), numero}});
        ambito.Conferma();
    } catch (const std::exception&) {
        Errore(QStringLiteral("È avvenuto un errore durante il cambio finestra dell'ordine"));
    }
}

TFinestraModulo* CreaCambioFinestraBexoni(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    return new TCambioFinestraBexoniForm(slot, s);
}

} // namespace warf
