#include "picking/seriali/CreaSerialiForm.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/seriali/CheckSerialiForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/windows/etichette/StampanteEtichette.h"

namespace warf {

namespace {

const QString kPiuArticoliGenera = QStringLiteral(
    "Hai scelto di generare i seriali di più righe con articoli diversi. Non possono avere lo stesso lotto. Per "
    "assegnare il lotto passa al modo riga corrente");
const QString kPiuArticoliLotto = QStringLiteral(
    "Hai scelto di generare i seriali di più righe con più articoli diversi. Non possono avere lo stesso lotto. Per "
    "assegnare il lotto passa al modo riga corrente");
const QString kStampante = QStringLiteral("Attenzione: è necessario impostare la stampante di appoggio");

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

bool intero(const QString& t)
{
    bool ok = false;
    t.trimmed().toInt(&ok);
    return ok;
}

// Lots are found by code, supplier and year; an empty supplier or year
// matches only a lot without one.
struct TCondizioniLotto {
    QString sql;
    ParametriSql parametri;
};
TCondizioniLotto CondizioniLotto(const QString& codice, const QString& fornitore, const QString& anno)
{
    TCondizioniLotto c{QStringLiteral(" WHERE CODICELOTTO = :CODICE"), {{QStringLiteral("CODICE"), codice}}};
    if (fornitore.isEmpty())
        c.sql += QStringLiteral(" AND CODICEFORNITORE IS NULL");
    else {
        c.sql += QStringLiteral(" AND CODICEFORNITORE = :FORNITORE");
        c.parametri.push_back({QStringLiteral("FORNITORE"), fornitore});
    }
    if (anno.isEmpty())
        c.sql += QStringLiteral(" AND ANNOCREAZIONE IS NULL");
    else {
        c.sql += QStringLiteral(" AND ANNOCREAZIONE = :ANNO");
        c.parametri.push_back({QStringLiteral("ANNO"), anno.toInt()});
    }
    return c;
}

} // namespace

void CaricaListaStampanti(QComboBox& combo, TDataModuleWarf* moduloMagazzino)
{
    combo.clear();
    combo.addItem(QString());
    std::unique_ptr<TStampanteEtichetteArticolo> stampante(CreaStampanteEtichette(nullptr, moduloMagazzino));
    if (!stampante) return;
    QStringList stampanti;
    stampante->RitornaStampanti(stampanti);
    combo.addItems(stampanti);
}

void CaricaStampanteSeriali(QComboBox& combo, TDataModuleLert& dm)
{
    CaricaListaStampanti(combo, dm.ModuloMagazzino);
    const QString salvata = dm.ValoreTabX(QStringLiteral("StampanteSeriali"), true);
    combo.setCurrentIndex(salvata.isEmpty() ? -1 : combo.findText(salvata, Qt::MatchExactly));
}

void CollegaNomeFornitore(QWidget* dialogo, QLineEdit& codice, QPlainTextEdit& nome, QTimer& timer,
                          const std::function<void()>& leggi)
{
    timer.setSingleShot(true);
    timer.setInterval(400);
    QObject::connect(&codice, &QLineEdit::textChanged, dialogo, [&nome, &timer] {
        nome.clear();
        timer.start();
    });
    QObject::connect(&timer, &QTimer::timeout, dialogo, [dialogo, leggi] { plat::runGuarded(leggi, dialogo); });
}

TCreaSerialiForm::TCreaSerialiForm(QWidget* owner, TDataModuleLert& dm, int numeroRighe, int numeroRigheConSeriale,
                                   bool piuArticoli)
    : plat::Dialog(owner), DM(dm), NumeroRighe(numeroRighe), NumeroRigheConSeriale(numeroRigheConSeriale),
      PiuArticoli(piuArticoli)
{
    setObjectName(QStringLiteral("CreaSerialiForm"));
    setCaption(QStringLiteral("Creazione seriali"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    // The generation modes.
    auto* gruppo = new QGroupBox(QStringLiteral("Tipo generazione"), this);
    auto* lg = new QVBoxLayout(gruppo);
    RadioTipoGenerazione = new QButtonGroup(this);
    const char* modi[] = {"Riga corrente", "Riga corrente splitta", "Duplica e scala da riga corrente",
                          "Tutte le righe senza lotto e scadenza", "Tutte le righe con lotto e scadenza"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(modi[i]), gruppo);
        r->setObjectName(QStringLiteral("RadioTipoGenerazione%1").arg(i));
        RadioTipoGenerazione->addButton(r, i);
        lg->addWidget(r);
    }
    RadioTipoGenerazione->button(0)->setChecked(true);

    // The fields, each after its caption button.
    auto* campi = new QGridLayout;
    int riga = 0;
    auto bottone = [&](const QString& titolo, const char* nome) {
        auto* b = new QPushButton(titolo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        campi->addWidget(b, riga, 0);
        return b;
    };
    auto metti = [&](QWidget* w, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        campi->addWidget(w, riga++, 1);
    };
    ButtonDataCreazione = bottone(QStringLiteral("Data creazione"), "ButtonDataCreazione");
    EditDataCreazione = new TEditData(this);
    metti(EditDataCreazione, "EditDataCreazione");
    ButtonLotto = bottone(QStringLiteral("Lotto"), "ButtonLotto");
    EditCodiceLotto = new QLineEdit(this);
    metti(EditCodiceLotto, "EditCodiceLotto");
    ButtonFornitore = bottone(QStringLiteral("Fornitore"), "ButtonFornitore");
    EditFornitore = new QLineEdit(this);
    metti(EditFornitore, "EditFornitore");
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setReadOnly(true);
    MemoRagSoc->setFocusPolicy(Qt::NoFocus);
    MemoRagSoc->setMaximumHeight(44);
    metti(MemoRagSoc, "MemoRagSoc");
    ButtonAnnoCreazione = bottone(QStringLiteral("Anno creazione"), "ButtonAnnoCreazione");
    EditAnnoCreazione = new QLineEdit(this);
    metti(EditAnnoCreazione, "EditAnnoCreazione");
    ButtonDataScadenza = bottone(QStringLiteral("Data scadenza"), "ButtonDataScadenza");
    EditDataScadenza = new TEditData(this);
    metti(EditDataScadenza, "EditDataScadenza");
    ButtonNColli = bottone(QStringLiteral("N° colli"), "ButtonNColli");
    EditNColli = new QLineEdit(this);
    metti(EditNColli, "EditNColli");
    ButtonQtaPerCollo = bottone(QStringLiteral("Q.tà per collo"), "ButtonQtaPerCollo");
    EditQtaPerCollo = new QLineEdit(this);
    metti(EditQtaPerCollo, "EditQtaPerCollo");
    ButtonStampante = bottone(QStringLiteral("Stampante"), "ButtonStampante");
    ComboStampante = new QComboBox(this);
    metti(ComboStampante, "ComboStampante");
    CheckCopiaSuClipboard = new QCheckBox(
        QStringLiteral("Copia su clipboard l'ultimo script inviato alla stampante (opzione per gli addetti alle "
                       "personalizzazioni)"),
        this);
    CheckCopiaSuClipboard->setObjectName(QStringLiteral("CheckCopiaSuClipboard"));
    campi->addWidget(CheckCopiaSuClipboard, riga++, 0, 1, 2);
    campi->setColumnStretch(1, 1);

    auto azione = [this](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    ButtonGenera = azione(QStringLiteral("Genera"), "ButtonGenera");
    ButtonGeneraStampa = azione(QStringLiteral("Genera e stampa"), "ButtonGeneraStampa");
    ButtonStampa = azione(QStringLiteral("Stampa"), "ButtonStampa");
    ButtonCheck = azione(QStringLiteral("Check"), "ButtonCheck");
    ButtonHelp = azione(QStringLiteral("?"), "ButtonHelp");
    ButtonChiudi = azione(QStringLiteral("Chiudi"), "ButtonChiudi");
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    ButtonGenera->setDefault(true);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {ButtonGenera, ButtonGeneraStampa, ButtonStampa}) pulsanti->addWidget(b);
    pulsanti->addStretch();
    for (QPushButton* b : {ButtonCheck, ButtonHelp, ButtonChiudi}) pulsanti->addWidget(b);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(gruppo);
    corpo->addLayout(campi, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(corpo);
    l->addLayout(pulsanti);
    resize(820, 420);

    // Caption buttons without a look-up take the focus to their field.
    const std::pair<QPushButton*, QWidget*> fuochi[] = {
        {ButtonDataCreazione, EditDataCreazione}, {ButtonAnnoCreazione, EditAnnoCreazione},
        {ButtonDataScadenza, EditDataScadenza},   {ButtonNColli, EditNColli},
        {ButtonQtaPerCollo, EditQtaPerCollo},     {ButtonStampante, ComboStampante}};
    for (const auto& [b, w] : fuochi) connect(b, &QPushButton::clicked, w, [w] { w->setFocus(); });
    auto collega = [this](QPushButton* b, std::function<void()> h) {
        connect(b, &QPushButton::clicked, this, [this, h] { plat::runGuarded(h, this); });
    };
    collega(ButtonGenera, [this] { ButtonGeneraClick(AzioneSeriali::Genera); });
    collega(ButtonGeneraStampa, [this] { ButtonGeneraClick(AzioneSeriali::GeneraEStampa); });
    collega(ButtonStampa, [this] { ButtonStampaClick(); });
    collega(ButtonLotto, [this] { ButtonLottoClick(); });
    collega(ButtonFornitore, [this] { ButtonFornitoreClick(); });
    collega(ButtonHelp, [this] { ButtonHelpClick(); });
    collega(ButtonCheck, [this] { ButtonCheckClick(); });
    connect(RadioTipoGenerazione, &QButtonGroup::idClicked, this, [this] { modoCambiato(); });
    // A "." typed in the quantity per parcel is the decimal comma.
    connect(EditQtaPerCollo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = EditQtaPerCollo->cursorPosition();
        EditQtaPerCollo->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        EditQtaPerCollo->setCursorPosition(pos);
    });
    CollegaNomeFornitore(this, *EditFornitore, *MemoRagSoc, TimerFornitore, [this] { TimerFornitoreTimer(); });

    EditDataCreazione->setText(plat::dateToStr(QDate::currentDate()));
    modoCambiato();
    plat::runGuarded(
        [this] {
            CaricaStampanteSeriali(*ComboStampante, DM);
        },
        this);
}

TCreaSerialiForm::~TCreaSerialiForm() { TimerFornitore.stop(); }

ModoGenerazioneSeriali TCreaSerialiForm::ModoGenerazione() const
{
    return ModoGenerazioneSeriali(std::max(0, RadioTipoGenerazione->checkedId()));
}

void TCreaSerialiForm::ImpostaModoGenerazione(ModoGenerazioneSeriali modo)
{
    RadioTipoGenerazione->button(int(modo))->setChecked(true);
    modoCambiato();
}

void TCreaSerialiForm::modoCambiato()
{
    const ModoGenerazioneSeriali m = ModoGenerazione();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonFornitore, EditFornitore, ButtonLotto, EditCodiceLotto,
                                                      ButtonAnnoCreazione, EditAnnoCreazione, ButtonDataScadenza,
                                                      EditDataScadenza})
        w->setEnabled(true);
    const bool colli = m == ModoGenerazioneSeriali::RigaCorrenteSplitta ||
                       m == ModoGenerazioneSeriali::DuplicaEScalaDaRigaCorrente;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonNColli, EditNColli, ButtonQtaPerCollo, EditQtaPerCollo})
        w->setEnabled(colli);
}

void TCreaSerialiForm::Prepara(TTabXForm& ctx, const TConteggioSeriali& righe, const QString& fornitore, qint64 id,
                               const QString& linea, const QString& tipoDocumento, bool solaLettura)
{
    RigaCorrenteConArticolo = righe.CorrenteConArticolo;
    RigaCorrenteConSeriale = righe.CorrenteConSeriale;
    if (EditFornitore->isEnabled()) EditFornitore->setText(fornitore);
    if (EditAnnoCreazione->isEnabled()) EditAnnoCreazione->setText(QString::number(QDate::currentDate().year()));
    CodiceArticolo = righe.Articolo;
    EstensioneCodice = righe.Estensione;
    SerialiDelDocumento(ctx, id, linea, PresentiSerialiConLotto, PresentiSerialiSenzaLotto);
    IDDocumento = QString::number(id);
    TipoDocumento = tipoDocumento;
    if (solaLettura) SetSolaLettura();
}

TSceltaSeriali TCreaSerialiForm::Scelta() const
{
    auto data = [](const QLineEdit* e) {
        QDate d;
        const QString t = e->text().trimmed();
        if (t.isEmpty() || !plat::strToDate(t, d)) return QDate();
        return d;
    };
    TSceltaSeriali s;
    s.Modo = ModoGenerazione();
    s.Azione = Azione;
    s.CreaLotto = CreaLotto;
    s.CodiceLotto = EditCodiceLotto->text().trimmed();
    s.FornitoreLotto = EditFornitore->text().trimmed();
    s.AnnoLotto = EditAnnoCreazione->text().trimmed();
    s.DataScadenza = data(EditDataScadenza);
    s.DataCreazione = data(EditDataCreazione);
    s.Colli = EditNColli->text().trimmed().toInt();
    plat::strToFloat(EditQtaPerCollo->text().trimmed(), s.QtaPerCollo);
    s.Stampante = ComboStampante->currentText();
    s.CopiaSuClipboard = CheckCopiaSuClipboard->isChecked();
    return s;
}

void TCreaSerialiForm::SetSolaLettura()
{
    for (QAbstractButton* b : RadioTipoGenerazione->buttons()) b->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonStampa, ButtonGeneraStampa, ButtonGenera, ButtonDataCreazione, EditDataCreazione, ButtonLotto,
             EditCodiceLotto, ButtonFornitore, EditFornitore, MemoRagSoc, ButtonDataScadenza, EditDataScadenza,
             ButtonAnnoCreazione, EditAnnoCreazione, ButtonStampante, ComboStampante, ButtonNColli, EditNColli,
             ButtonQtaPerCollo, EditQtaPerCollo, CheckCopiaSuClipboard})
        w->setEnabled(false);
    ButtonChiudi->setDefault(true);
}

bool RifiutaScelta(const QString& testo, QWidget* campo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
    if (campo && campo->isEnabled()) campo->setFocus();
    return false;
}

bool TCreaSerialiForm::rifiuta(const QString& testo, QWidget* campo) { return RifiutaScelta(testo, campo); }

bool TCreaSerialiForm::ValutaCreazioneLotto()
{
    const QString codice = EditCodiceLotto->text().trimmed();
    if (codice.isEmpty() || ModoGenerazione() == ModoGenerazioneSeriali::TutteLeRigheSenzaLotto) return false;
    const TCondizioniLotto c =
        CondizioniLotto(codice, EditFornitore->text().trimmed(), EditAnnoCreazione->text().trimmed());
    // A fresh snapshot: a lot written by another user since the dialog
    // opened is found, not created twice.
    TTabXForm* ctx = DM.Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    ImpostaIstruzione(s, QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONE FROM LOTTI") + c.sql + QStringLiteral(" ORDER BY ID"),
                      c.parametri);
    s.execQuery();
    if (s.eof()) return true;
    const QString articolo = s.field(0).asString().trimmed(), estensione = s.field(1).asString().trimmed();
    s.close();
    if (articolo == CodiceArticolo.trimmed() && estensione == EstensioneCodice.trimmed()) return false;
    QString testo = QStringLiteral("Il lotto scelto non è compatibile con l'articolo ") + virgolette(articolo);
    if (!estensione.isEmpty()) testo += QStringLiteral(", est. ") + virgolette(estensione);
    throw ErroreDocumento(testo);
}

void TCreaSerialiForm::ButtonGeneraClick(AzioneSeriali azione)
{
    const ModoGenerazioneSeriali m = ModoGenerazione();
    const bool rigaCorrente = int(m) <= int(ModoGenerazioneSeriali::DuplicaEScalaDaRigaCorrente);
    if (rigaCorrente) {
        if (RigaCorrenteConSeriale) return void(rifiuta(QStringLiteral("Per la riga corrente è già presente il seriale")));
        if (!RigaCorrenteConArticolo)
            return void(rifiuta(QStringLiteral("Per la riga corrente non è stato inserito l'articolo")));
        if (m != ModoGenerazioneSeriali::RigaCorrente) {
            if (EditNColli->text().trimmed().isEmpty())
                return void(rifiuta(QStringLiteral("È necessario impostare il N° colli"), EditNColli));
            if (!intero(EditNColli->text()))
                return void(rifiuta(QStringLiteral("È necessario impostare un N° colli valido"), EditNColli));
        }
        if (m == ModoGenerazioneSeriali::DuplicaEScalaDaRigaCorrente) {
            double q = 0;
            if (EditQtaPerCollo->text().trimmed().isEmpty())
                return void(rifiuta(QStringLiteral("È necessario impostare la quantità per collo"), EditQtaPerCollo));
            if (!plat::strToFloat(EditQtaPerCollo->text(), q))
                return void(rifiuta(QStringLiteral("È necessario impostare una quantità per collo valida"), EditQtaPerCollo));
        }
    } else {
        if (NumeroRighe <= 0) return void(rifiuta(QStringLiteral("Non sono state rilevate righe con articoli")));
        if (NumeroRigheConSeriale > 0)
            return void(rifiuta(QStringLiteral("Sono state rilevate delle righe con seriali già assegnati")));
        if (m == ModoGenerazioneSeriali::TutteLeRigheConLotto && PiuArticoli)
            return void(rifiuta(azione == AzioneSeriali::Genera ? kPiuArticoliGenera : kPiuArticoliLotto));
    }
    QDate d;
    if (!EditDataCreazione->text().trimmed().isEmpty() && !plat::strToDate(EditDataCreazione->text(), d))
        return void(rifiuta(QStringLiteral("Attenzione: la data creazione non è valida"), EditDataCreazione));
    if (!EditAnnoCreazione->text().trimmed().isEmpty() && !intero(EditAnnoCreazione->text()))
        return void(rifiuta(QStringLiteral("Attenzione: l'anno creazione non è valido"), EditAnnoCreazione));
    if (!EditDataScadenza->text().trimmed().isEmpty() && !plat::strToDate(EditDataScadenza->text(), d))
        return void(rifiuta(QStringLiteral("Attenzione: la data scadenza non è valida"), EditDataScadenza));
    if (azione == AzioneSeriali::GeneraEStampa && ComboStampante->currentText().isEmpty())
        return void(rifiuta(kStampante, ComboStampante));
    Azione = azione;
    try {
        CreaLotto = ValutaCreazioneLotto();
    } catch (const ErroreDocumento& e) {
        return void(rifiuta(e.text(), EditCodiceLotto));
    }
    setModalResult(plat::mrOk);
    close();
}

void TCreaSerialiForm::ButtonStampaClick()
{
    switch (ModoGenerazione()) {
    case ModoGenerazioneSeriali::RigaCorrente:
        if (!RigaCorrenteConSeriale) return void(rifiuta(QStringLiteral("La riga corrente non ha il seriale")));
        break;
    case ModoGenerazioneSeriali::RigaCorrenteSplitta:
    case ModoGenerazioneSeriali::DuplicaEScalaDaRigaCorrente:
        return void(rifiuta(QStringLiteral("Operazione non disponibile per questo modo")));
    case ModoGenerazioneSeriali::TutteLeRigheSenzaLotto:
    case ModoGenerazioneSeriali::TutteLeRigheConLotto:
        if (NumeroRigheConSeriale <= 0) return void(rifiuta(QStringLiteral("Non sono state rilevate righe con seriali")));
        if (NumeroRigheConSeriale < NumeroRighe) return void(rifiuta(QStringLiteral("Non tutte le righe hanno il seriale")));
        // Notices only: the print goes on.
        if (ModoGenerazione() == ModoGenerazioneSeriali::TutteLeRigheSenzaLotto && PresentiSerialiConLotto)
            plat::messageDlg(QStringLiteral("Sono state rilevate righe con lotto"), plat::MsgType::Information, plat::mbOK);
        if (ModoGenerazione() == ModoGenerazioneSeriali::TutteLeRigheConLotto && PresentiSerialiSenzaLotto)
            plat::messageDlg(QStringLiteral("Sono state rilevate righe senza lotto"), plat::MsgType::Information,
                             plat::mbOK);
        break;
    }
    if (ComboStampante->currentText().isEmpty()) return void(rifiuta(kStampante, ComboStampante));
    Azione = AzioneSeriali::Stampa;
    setModalResult(plat::mrOk);
    close();
}

void TCreaSerialiForm::ButtonLottoClick()
{
    if (ModoGenerazione() == ModoGenerazioneSeriali::TutteLeRigheConLotto && NumeroRighe > 1 && PiuArticoli)
        return void(rifiuta(kPiuArticoliLotto));
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("LOTTI"), DM.CodiceProgetto, 171, 172,
                   {{QStringLiteral("CODICELOTTO"), QStringLiteral("Codice lotto")},
                    {QStringLiteral("CODICEARTICOLO"), QStringLiteral("Codice articolo")},
                    {QStringLiteral("ESTENSIONE"), QStringLiteral("Estensione")}},
                   QStringLiteral("ID"), QString(), QString());
    r.FocusIniziale = QStringLiteral("CODICELOTTO");
    // Only the lots of the article: "´" stands for the quote in the
    // search's value list.
    auto filtro = std::make_unique<TZynFiltroIn>();
    filtro->CampoFiltro = QStringLiteral("COALESCE(CODICEARTICOLO,'')||COALESCE(ESTENSIONE,'')");
    filtro->Query = QStringLiteral("´") + CodiceArticolo + EstensioneCodice + QStringLiteral("´");
    r.Filtro = std::move(filtro);
    QString risposta;
    if (!EseguiRicerca(r, DM.Contesto()->NumUtente, risposta, TRegoleRicercaAzinel::Articoli())) return;
    bool ok = false;
    const qint64 id = risposta.section(QLatin1Char(';'), 0, 0).trimmed().toLongLong(&ok);
    if (!ok) return;
    TTabXForm* ctx = DM.Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT CODICEFORNITORE, ANNOCREAZIONE, CODICELOTTO, DATASCADENZA FROM LOTTI WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    s.execQuery();
    if (s.eof()) return;
    EditFornitore->setText(s.field(0).asString().trimmed());
    EditAnnoCreazione->setText(s.field(1).isNull() ? QString() : QString::number(s.field(1).asInteger()));
    EditCodiceLotto->setText(s.field(2).asString().trimmed());
    EditDataScadenza->setText(s.field(3).isNull() ? QString() : plat::dateToStr(s.field(3).asDate()));
    s.close();
}

void ScegliFornitore(QWidget* padre, TDataModuleLert& dm, QLineEdit& campo)
{
    TRichiestaApertura r;
    r.SlotContesto = dm.SlotContesto;
    r.Padre = padre;
    r.Modo = QStringLiteral("SettaPerRicerca");
    if (ApriFinestra(Finestre::RicercaFornitore, r) && r.Scelto)
        campo.setText(r.Valori[QStringLiteral("CODICE")].toString().trimmed());
}

void TCreaSerialiForm::ButtonFornitoreClick() { ScegliFornitore(this, DM, *EditFornitore); }

QString RagioneSocialeFornitore(TTabXForm& ctx, const QString& codice)
{
    if (codice.isEmpty()) return QString();
    plat::Transaction tr(&ctx.IBDatabase1);
    tr.start();
    plat::Statement s(&ctx.IBDatabase1, &tr);
    ImpostaIstruzione(s, QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    s.execQuery();
    const QString r = s.eof() ? QString() : s.field(0).asString();
    s.close();
    return r;
}

void TCreaSerialiForm::TimerFornitoreTimer()
{
    TimerFornitore.stop();
    const QString codice = EditFornitore->text().trimmed();
    if (codice.isEmpty()) return;
    MemoRagSoc->setPlainText(RagioneSocialeFornitore(*DM.Contesto(), codice));
}

void TCreaSerialiForm::ButtonHelpClick()
{
    QString t = QStringLiteral("Report di stampa: ") + virgolette(QStringLiteral("Seriale-lotto.txt")) +
                QStringLiteral("\r\rTag riconosciuti:");
    for (const char* tag : {"<ARTICOLO>", "<ESTENSIONE>", "<DESCRIZIONE>", "<SERIALE>", "<DATACREAZIONE>", "<LOTTO>",
                            "<DATASCADENZA>"})
        t += QLatin1Char('\r') + QLatin1String(tag);
    plat::messageDlg(t, plat::MsgType::Information, plat::mbOK);
}

void TCreaSerialiForm::ButtonCheckClick()
{
    TCheckSerialiForm f(this, DM, IDDocumento, TipoDocumento);
    f.showModal();
}

void TCreaSerialiForm::onClose(plat::CloseAction&)
{
    TimerFornitore.stop();
    plat::runGuarded([this] { DM.SettaValoreTabX(QStringLiteral("StampanteSeriali"), ComboStampante->currentText(), true); },
                     this);
}

} // namespace warf
