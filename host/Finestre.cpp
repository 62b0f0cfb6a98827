#include "host/Finestre.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "host/MenuFinestre.h"
#include "host/ModuloWarf.h"
#include "platform/ui/Messages.h"

namespace warfhost {


bool ConUtenteDavanti()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

namespace {
void errore(const QString& testo, QWidget* owner)
{
    std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData());
    if (ConUtenteDavanti()) plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, owner);
}
} // namespace

bool ApriFinestraModulo(DatabaseUtenti& utenti, ModuloWarf& modulo, const QString& funzione, int utente,
                        QWidget* owner)
{
    QString testo;
    if (!modulo.haFunzione(funzione, testo)) {
        errore(testo, owner);
        return false;
    }
    int id = 0;
    try {
        id = utenti.registraFinestra(utente, funzione);
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore di scrittura nel registro delle finestre: %1").arg(e.text()), owner);
        return false;
    }
    if (!modulo.chiama(funzione, utente, id, testo)) {
        errore(testo, owner);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- TAccessoForm

TAccessoForm::TAccessoForm(DatabaseUtenti& utenti, QWidget* owner) : plat::Dialog(owner), utenti_(utenti)
{
    setObjectName(QStringLiteral("AccessoForm"));
    setCaption(QStringLiteral("Warf - Accesso"));
    ComboUtente = new QComboBox(this);
    ComboUtente->setObjectName(QStringLiteral("ComboUtente"));
    ComboUtente->setEditable(true);
    for (const UtenteHost& u : utenti_.utenti())
        if (!u.nome.isEmpty()) ComboUtente->addItem(u.nome, u.codice);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));

    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Utente"), ComboUtente);
    campi->addRow(QStringLiteral("Password"), EditPassword);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ButtonOk);
    bottoni->addWidget(ButtonAnnulla);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(campi);
    tutto->addLayout(bottoni);
    resize(340, 130);

    // Enter in either field confirms, as the OK button does.
    ComboUtente->setInsertPolicy(QComboBox::NoInsert);
    connect(ComboUtente->lineEdit(), &QLineEdit::returnPressed, this, [this] { ButtonOkClick(); });
    connect(EditPassword, &QLineEdit::returnPressed, this, [this] { ButtonOkClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { reject(); });
    EditPassword->setFocus();
}

void TAccessoForm::ButtonOkClick()
{
    const QString nome = ComboUtente->currentText().trimmed();
    EsitoAccesso esito = EsitoAccesso::UtenteSconosciuto;
    try {
        esito = utenti_.verificaAccesso(nome, EditPassword->text(), Utente);
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore di lettura degli utenti: %1").arg(e.text()), this);
        return;
    }
    switch (esito) {
    case EsitoAccesso::Accettato:
        accept();
        return;
    case EsitoAccesso::PasswordErrata:
        plat::messageDlg(QStringLiteral("Password errata"), plat::MsgType::Error, plat::mbOK, 0, this);
        break;
    case EsitoAccesso::UtenteSconosciuto:
        plat::messageDlg(QStringLiteral("Utente sconosciuto"), plat::MsgType::Error, plat::mbOK, 0, this);
        break;
    }
    EditPassword->clear();
    EditPassword->setFocus();
}

// ---------------------------------------------------------------- TLanciaForm

TLanciaForm::TLanciaForm(DatabaseUtenti& utenti, ModuloWarf& modulo, const UtenteHost& utente, QWidget* owner)
    : plat::Form(owner), utenti_(utenti), modulo_(modulo), utente_(utente)
{
    setObjectName(QStringLiteral("LanciaForm"));
    setCaption(QStringLiteral("Warf - Utente: ") + utente.nome);
    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    ListaFinestre = new QListWidget(this);
    ListaFinestre->setObjectName(QStringLiteral("ListaFinestre"));
    ButtonApri = new QPushButton(QStringLiteral("Apri"), this);
    ButtonApri->setObjectName(QStringLiteral("ButtonApri"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));

    QStringList nomi;
    QString testo;
    if (modulo_.finestre(nomi, testo)) {
        OrdinaNaturale(nomi);
        for (const QString& n : nomi) {
            const QString d = DidascaliaFinestra(n);
            auto* item = new QListWidgetItem(d.isEmpty() ? n : d + QStringLiteral("  (") + n + QLatin1Char(')'), ListaFinestre);
            item->setData(Qt::UserRole, n);
        }
        if (nomi.isEmpty())
            testo = QStringLiteral("Nessuna finestra esportata da %1").arg(modulo_.file());
        else
            testo = QStringLiteral("Ditta: %1 - Finestre del modulo: %2 (doppio clic o Invio per aprire)")
                        .arg(utente.ditta)
                        .arg(nomi.size());
    }
    LabelInfo->setText(testo);
    if (ListaFinestre->count() > 0) ListaFinestre->setCurrentRow(0);

    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ButtonApri);
    bottoni->addWidget(ButtonChiudi);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(LabelInfo);
    tutto->addWidget(ListaFinestre, 1);
    tutto->addLayout(bottoni);
    resize(480, 560);

    // Activation covers both the double click and Enter.
    connect(ListaFinestre, &QListWidget::itemActivated, this, [this] { ApriSelezionata(); });
    connect(ButtonApri, &QPushButton::clicked, this, [this] { ApriSelezionata(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
}

void TLanciaForm::ApriSelezionata()
{
    QListWidgetItem* item = ListaFinestre->currentItem();
    if (!item) return;
    ApriFinestraModulo(utenti_, modulo_, item->data(Qt::UserRole).toString(), utente_.codice, this);
}

} // namespace warfhost
