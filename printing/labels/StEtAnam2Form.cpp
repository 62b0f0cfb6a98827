#include "printing/labels/StEtAnam2Form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <exception>

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informazione(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }
bool conferma(const QString& t) { return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes; }

const QString kACapo = QStringLiteral("\r\n");
constexpr int kSituazioneForm = 11;

} // namespace

TStEtAnam2Form::TStEtAnam2Form(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TStEtAnam2Form"));
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Stampa etic. mag."));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;

    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* sorgente = new QGroupBox(QStringLiteral("Sorgente PREZZOVENDITA"), this);
    auto* ls = new QVBoxLayout(sorgente);
    RadioSorgentePrVen1 = new QRadioButton(QStringLiteral("Da Ana. Mag."), sorgente);
    RadioSorgentePrVen1->setObjectName(QStringLiteral("RadioSorgentePrVen1"));
    RadioSorgentePrVen2 = new QRadioButton(QStringLiteral("Da fascia personalizzata"), sorgente);
    RadioSorgentePrVen2->setObjectName(QStringLiteral("RadioSorgentePrVen2"));
    RadioSorgentePrVen1->setChecked(true);
    ls->addWidget(RadioSorgentePrVen1);
    ls->addWidget(RadioSorgentePrVen2);
    PanelFascia = new QWidget(sorgente);
    auto* lf = new QHBoxLayout(PanelFascia);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(new QLabel(QStringLiteral("Fascia"), PanelFascia));
    EditFascia1 = new QLineEdit(PanelFascia);
    EditFascia1->setObjectName(QStringLiteral("EditFascia1"));
    EditFascia1->setMaximumWidth(60);
    EditFascia2 = new QLineEdit(PanelFascia);
    EditFascia2->setObjectName(QStringLiteral("EditFascia2"));
    EditFascia2->setReadOnly(true);
    lf->addWidget(EditFascia1);
    lf->addWidget(EditFascia2, 1);
    ls->addWidget(PanelFascia);
    PanelFascia->setVisible(false);
    ButtonAggiornaCodaSt = new QPushButton(QStringLiteral("Aggiorna coda di stampa"), sorgente);
    ButtonAggiornaCodaSt->setObjectName(QStringLiteral("ButtonAggiornaCodaSt"));
    ls->addWidget(ButtonAggiornaCodaSt);
    alto->addWidget(sorgente, 1);

    auto* comandi = new QVBoxLayout;
    ButtonAzzeraCoda = new QPushButton(QStringLiteral("&Azzera coda"), this);
    ButtonAzzeraCoda->setObjectName(QStringLiteral("ButtonAzzeraCoda"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    comandi->addWidget(ButtonAzzeraCoda);
    comandi->addWidget(ButtonChiudi);
    comandi->addStretch();
    alto->addLayout(comandi);
    l->addLayout(alto);
    l->addWidget(new QLabel(QStringLiteral("Articoli in stampa (F5 per modificare la quantità)"), this));
    GridMemArt = new TZynGrid(this);
    GridMemArt->setObjectName(QStringLiteral("GridMemArt"));
    GridMemArt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridMemArt->installEventFilter(this);
    l->addWidget(GridMemArt, 1);

    TimerFascia = new QTimer(this);
    TimerFascia->setSingleShot(true);
    TimerFascia->setInterval(200);
    connect(TimerFascia, &QTimer::timeout, this, [this] { aggiornaFascia(); });
    connect(EditFascia1, &QLineEdit::textChanged, this, [this] { TimerFascia->start(); });
    connect(RadioSorgentePrVen2, &QRadioButton::toggled, this, [this](bool on) { PanelFascia->setVisible(on); });
    connect(ButtonAggiornaCodaSt, &QPushButton::clicked, this, [this] { ButtonAggiornaCodaStClick(); });
    connect(ButtonAzzeraCoda, &QPushButton::clicked, this, [this] { ButtonAzzeraCodaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    ComandiScrittura({ButtonAggiornaCodaSt, ButtonAzzeraCoda});

    Coda = std::make_unique<TCodaStEtic>(&ctx->IBDatabase1, &ctx->IBTransaction1, ctx->NumUtente);
    Coda->Magazzino = DM()->MagazzinoCorrente.toInt();
    Coda->IDApertura = DM()->IDAperturaCorrente.toInt();
    try {
        Coda->UnitaLavoro = DM()->ValoreTabX(QStringLiteral("AbilitaUnitaLav"), false) == QStringLiteral("1");
    } catch (const std::exception&) {
        Coda->UnitaLavoro = false;
    }
    try {
        Coda->Carica();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno durante il caricamento della coda di stampa:") + kACapo + QString::fromUtf8(e.what()));
        Coda->TabMemArt.open();
    }
    GridMemArt->SetSorgenteDati(&Coda->TabMemArt);
    for (const char* c : {"LOTTO", "QFC", "RIF_ORD_CLI", "DATACONSEGNA"}) {
        const int i = Coda->TabMemArt.fieldIndex(QString::fromLatin1(c));
        if (i >= 0) GridMemArt->setColumnHidden(i, true);
    }
    resize(760, 520);
}

TStEtAnam2Form::~TStEtAnam2Form() = default;

TDataModuleWarf* TStEtAnam2Form::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

int TStEtAnam2Form::GetSorgentePrVen() const { return RadioSorgentePrVen2->isChecked() ? 1 : 0; }

double TStEtAnam2Form::GetPrVenFascia(const QString& codice, const QString& estensione)
{
    TTabXForm* ctx = Contesto();
    return PrezzoDaFascia(&ctx->IBDatabase1, &ctx->IBTransaction1, EditFascia1->text(), codice, estensione);
}

bool TStEtAnam2Form::LoadFascia(int id, QString& nome)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT NOME FROM FASCESC WHERE ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    if (st.eof()) return false;
    nome = st.field(0).isNull() ? QString() : st.field(0).asString();
    return true;
}

void TStEtAnam2Form::aggiornaFascia()
{
    QString nome;
    bool ok = false;
    const int id = EditFascia1->text().trimmed().toInt(&ok);
    try {
        if (!ok || id == 0 || !LoadFascia(id, nome)) nome.clear();
    } catch (const std::exception&) {
        nome.clear();
    }
    EditFascia2->setText(nome);
}

bool TStEtAnam2Form::AccodaArticolo(const QString& id, double quantita)
{
    return AccodaArticolo_2(id, quantita, QString(), QString(), QString(), QString());
}

bool TStEtAnam2Form::AccodaArticolo_2(const QString& id, double quantita, const QString& dataConsegna,
                                      const QString& rifOrdCli, const QString& qfc, const QString& lotto)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    if (!ok) return false;
    if (GetSorgentePrVen() == 1)
        Coda->PrezzoFascia = [this](const QString& c, const QString& e) { return GetPrVenFascia(c, e); };
    else
        Coda->PrezzoFascia = {};
    try {
        Coda->Accoda(n, quantita, {dataConsegna, rifOrdCli, qfc, lotto});
        return true;
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno nell'aggiunta dell'articolo alla coda di stampa") + kACapo +
               QString::fromUtf8(e.what()));
        return false;
    }
}

void TStEtAnam2Form::AzzeraCodaDiStampa()
{
    try {
        Coda->Azzera();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno durante l'azzeramento della coda di stampa") + kACapo +
               QString::fromUtf8(e.what()));
    }
}

void TStEtAnam2Form::ButtonAzzeraCodaClick()
{
    if (!ModificaConsentita()) return;
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo in coda di stampa"));
        return;
    }
    if (!conferma(QStringLiteral("Azzerare la coda di stampa?"))) return;
    AzzeraCodaDiStampa();
}

void TStEtAnam2Form::ButtonAggiornaCodaStClick()
{
    if (!ModificaConsentita()) return;
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        avviso(QStringLiteral("Coda di stampa vuota"));
        return;
    }
    if (GetSorgentePrVen() == 1) {
        const QString testo = EditFascia1->text().trimmed();
        if (testo.isEmpty()) {
            avviso(QStringLiteral("Nessuna fascia specificata"));
            return;
        }
        bool ok = false;
        const int id = testo.toInt(&ok);
        if (!ok) {
            avviso(QStringLiteral("Fascia specificata non valida"));
            return;
        }
        QString nome;
        bool trovata = false;
        try {
            trovata = LoadFascia(id, nome);
        } catch (const std::exception&) {
            trovata = false;
        }
        if (!trovata) {
            avviso(QStringLiteral("Fascia specificata non trovata"));
            return;
        }
        Coda->PrezzoFascia = [this](const QString& c, const QString& e) { return GetPrVenFascia(c, e); };
    } else {
        Coda->PrezzoFascia = {};
    }
    if (!conferma(QStringLiteral("Aggiornare la coda di stampa per ri-assegnare il prezzo vendita?"))) return;
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Aggiornamento"));
    info.BarraProgresso->setRange(0, Coda->TabMemArt.recordCount());
    info.show();
    int passo = 0;
    bool riuscito = false;
    try {
        Coda->Riprezza([&] {
            info.BarraProgresso->setValue(++passo);
            TInfoElabForm::ElaboraEventi();
            return !info.Annullato;
        });
        riuscito = true;
    } catch (const std::exception& e) {
        info.close();
        errore(QStringLiteral("Aggiornamento fallito:") + kACapo + QString::fromUtf8(e.what()) + kACapo +
               QStringLiteral("Elaborazione interrotta"));
    }
    info.close();
    Coda->TabMemArt.first();
    if (riuscito) informazione(QStringLiteral("Aggiornamento completato"));
}

void TStEtAnam2Form::ModificaQuantita()
{
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo presente in coda"));
        return;
    }
    if (!ModificaConsentita()) return;
    QString valore = Coda->TabMemArt.fieldByName(QStringLiteral("QUANTITA")).asString();
    if (!InputQuery(QStringLiteral("Modifca quantità"), QStringLiteral("Inserire la quantità"), valore, this)) return;
    ImpostaQuantitaDigitata(valore);
}

void TStEtAnam2Form::ImpostaQuantitaDigitata(const QString& testo)
{
    if (!ModificaConsentita()) return;
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo presente in coda"));
        return;
    }
    bool ok = false;
    const int q = testo.trimmed().toInt(&ok);
    if (!ok) {
        avviso(QStringLiteral("Inserire una quantità numerica valida"));
        return;
    }
    if (q < 1) {
        avviso(QStringLiteral("Inserire una quantità maggiore di 0"));
        return;
    }
    try {
        Coda->ImpostaQuantita(Coda->TabMemArt.fieldByName(QStringLiteral("ID")).asInteger(), q);
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno durante la modifica della quantità") + kACapo + QString::fromUtf8(e.what()));
    }
}

bool TStEtAnam2Form::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridMemArt && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
        ModificaQuantita();
        return true;
    }
    return TFinestraModulo::eventFilter(o, e);
}

} // namespace warf
