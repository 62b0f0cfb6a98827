#include "picking/seriali/CreaSeriali23Form.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdint>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/InterfacciaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/seriali/CreaSerialiForm.h"
#include "picking/seriali/CreaSeriali23SelRigaForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kStampante = QStringLiteral("Attenzione: è necessario impostare la stampante di appoggio");
const QString kFunzioneTabella = QString::fromLatin1(NomeFunzioneTabella);

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

int interoOZero(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QButtonGroup* gruppoRadio(QWidget* padre, QBoxLayout* dove, const QString& titolo, const char* nome,
                          std::initializer_list<const char*> voci)
{
    auto* box = new QGroupBox(titolo, padre);
    auto* l = new QVBoxLayout(box);
    auto* g = new QButtonGroup(padre);
    g->setObjectName(QString::fromLatin1(nome));
    int i = 0;
    for (const char* v : voci) {
        auto* r = new QRadioButton(QString::fromUtf8(v), box);
        r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        g->addButton(r, i++);
        l->addWidget(r);
    }
    g->button(0)->setChecked(true);
    dove->addWidget(box);
    return g;
}

void seleziona(QButtonGroup* g, int indice)
{
    QAbstractButton* b = g->button(indice);
    (b ? b : g->button(0))->setChecked(true);
}

// The request of the generic table window for the custom label reports.
QString RichiestaReportPersonalizzati(int progetto)
{
    return QStringLiteral("<ZynForm><NomeTabella>REPORTETICPERS</NomeTabella><IBDatabase>1</IBDatabase>"
                          "<CodiceProgetto>%1</CodiceProgetto><SituazioneZynGrid>236</SituazioneZynGrid>"
                          "<CodiceProgettoForm>%1</CodiceProgettoForm><SituazioneForm>237</SituazioneForm>"
                          "<CampoGeneratore>ID</CampoGeneratore><Generatore>IDREPORTETICPERSCOUNTER</Generatore>"
                          "<CampiVisibili><Campo><Nome>ID</Nome><Etichetta>ID</Etichetta></Campo>"
                          "<Campo><Nome>DESCRIZIONE</Nome><Etichetta>Descrizione</Etichetta></Campo></CampiVisibili>"
                          "</ZynForm>")
        .arg(progetto);
}

} // namespace

TCreaSeriali23Form::TCreaSeriali23Form(QWidget* owner, TDataModuleLert& dm, qint64 idOrdine)
    : plat::Dialog(owner), DM(dm), IDOrdine(idOrdine)
{
    setObjectName(QStringLiteral("CreaSeriali23Form"));
    setCaption(QStringLiteral("Creazione seriali"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    auto* sinistra = new QVBoxLayout;
    RadioTipoGenerazione = gruppoRadio(this, sinistra, QStringLiteral("Tipo generazione"), "RadioTipoGenerazione",
                                       {"Riga corrente", "Tutte le righe", "Sel. righe"});
    auto* range = new QGridLayout;
    auto bottone = [this](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    ButtonRigaIniziale = bottone(QStringLiteral("Riga &iniziale"), "ButtonRigaIniziale");
    ButtonRigaFinale = bottone(QStringLiteral("Riga &finale"), "ButtonRigaFinale");
    EditRigaIniziale = campo("EditRigaIniziale");
    EditRigaFinale = campo("EditRigaFinale");
    range->addWidget(ButtonRigaIniziale, 0, 0);
    range->addWidget(EditRigaIniziale, 0, 1);
    range->addWidget(ButtonRigaFinale, 1, 0);
    range->addWidget(EditRigaFinale, 1, 1);
    sinistra->addLayout(range);
    RadioRigheNoQta = gruppoRadio(this, sinistra, QStringLiteral("Gestione righe senza quantità:"), "RadioRigheNoQta",
                                  {"Elimina righe senza quantità", "Metti q=1 su righe senza quantità."});
    RadioTipoStampa = gruppoRadio(this, sinistra, QStringLiteral("Tipo stampa"), "RadioTipoStampa",
                                  {"Solo etichette merce ", "Solo etichette cartoni",
                                   "Etichette cartoni seguite da etichette merce", "Solo etichette merce sfusa"});

    auto* campi = new QGridLayout;
    int riga = 0;
    auto etichetta = [&](const QString& t, QWidget* w, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        campi->addWidget(new QLabel(t, this), riga, 0);
        campi->addWidget(w, riga++, 1);
    };
    EditDataCreazione = new TEditData(this);
    etichetta(QStringLiteral("Data creazione"), EditDataCreazione, "EditDataCreazione");
    ButtonFornitore = bottone(QStringLiteral("Fornitore"), "ButtonFornitore");
    EditFornitore = campo("EditFornitore");
    campi->addWidget(ButtonFornitore, riga, 0);
    campi->addWidget(EditFornitore, riga++, 1);
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setReadOnly(true);
    MemoRagSoc->setFocusPolicy(Qt::NoFocus);
    MemoRagSoc->setMaximumHeight(44);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    campi->addWidget(MemoRagSoc, riga++, 1);
    EditProduttore = new QLineEdit(QStringLiteral("0"), this);
    EditProduttore->setMaxLength(1);
    etichetta(QStringLiteral("Produttore"), EditProduttore, "EditProduttore");
    ComboStampante = new QComboBox(this);
    etichetta(QStringLiteral("Stampante"), ComboStampante, "ComboStampante");
    SpinNCopie = new QSpinBox(this);
    SpinNCopie->setRange(1, 10000);
    SpinNCopie->setValue(1);
    etichetta(QStringLiteral("N° copie:"), SpinNCopie, "SpinNCopie");
    auto* termica = new QHBoxLayout;
    CheckStampaSuTermica = new QCheckBox(QStringLiteral("Stampa su termica"), this);
    CheckStampaSuTermica->setObjectName(QStringLiteral("CheckStampaSuTermica"));
    ButtonHelpTermica = bottone(QStringLiteral("?"), "ButtonHelpTermica");
    termica->addWidget(CheckStampaSuTermica);
    termica->addWidget(ButtonHelpTermica);
    termica->addStretch();
    campi->addLayout(termica, riga++, 0, 1, 2);
    CheckCopiaSuClipboard = new QCheckBox(QStringLiteral("Copia su clipboard l'ultimo script inviato alla stampante"), this);
    CheckCopiaSuClipboard->setObjectName(QStringLiteral("CheckCopiaSuClipboard"));
    CheckCopiaSuClipboard->setEnabled(false);
    campi->addWidget(CheckCopiaSuClipboard, riga++, 0, 1, 2);
    auto* destra = new QVBoxLayout;
    destra->addLayout(campi);
    RadioTipoReport = gruppoRadio(this, destra, QStringLiteral("Tipo report:"), "RadioTipoReport",
                                  {"Report 0", "Report 1", "Report pers."});
    auto* pers = new QHBoxLayout;
    ComboReportPers = new QComboBox(this);
    ComboReportPers->setObjectName(QStringLiteral("ComboReportPers"));
    ButtonReportPers = bottone(QStringLiteral("Report &pers."), "ButtonReportPers");
    pers->addWidget(ComboReportPers, 1);
    pers->addWidget(ButtonReportPers);
    destra->addLayout(pers);
    destra->addStretch();

    ButtonGenera = bottone(QStringLiteral("Genera"), "ButtonGenera");
    ButtonGeneraStampa = bottone(QStringLiteral("Genera e stampa"), "ButtonGeneraStampa");
    ButtonStampa = bottone(QStringLiteral("Stampa"), "ButtonStampa");
    ButtonEditaReport = bottone(QStringLiteral("Edita report"), "ButtonEditaReport");
    ButtonExport = bottone(QStringLiteral("Export File"), "ButtonExport");
    ButtonHelp = bottone(QStringLiteral("?"), "ButtonHelp");
    ButtonChiudi = bottone(QStringLiteral("Chiudi"), "ButtonChiudi");
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {ButtonGenera, ButtonGeneraStampa, ButtonStampa, ButtonEditaReport, ButtonExport, ButtonHelp})
        pulsanti->addWidget(b);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonChiudi);

    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra);
    corpo->addLayout(destra, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(corpo);
    l->addLayout(pulsanti);
    resize(860, 520);

    auto collega = [this](QAbstractButton* b, std::function<void()> h) {
        connect(b, &QAbstractButton::clicked, this, [this, h] { plat::runGuarded(h, this); });
    };
    collega(ButtonGenera, [this] { ButtonGeneraClick(AzioneSeriali23::Genera); });
    collega(ButtonGeneraStampa, [this] { ButtonGeneraClick(AzioneSeriali23::GeneraEStampa); });
    collega(ButtonStampa, [this] { ButtonStampaClick(AzioneSeriali23::Stampa); });
    collega(ButtonEditaReport, [this] { ButtonStampaClick(AzioneSeriali23::EditaReport); });
    collega(ButtonExport, [this] { ButtonExportClick(); });
    collega(ButtonRigaIniziale, [this] { ButtonRigaInizialeClick(); });
    collega(ButtonRigaFinale, [this] { ButtonRigaFinaleClick(); });
    collega(ButtonReportPers, [this] { ButtonReportPersClick(); });
    collega(ButtonFornitore, [this] { ButtonFornitoreClick(); });
    collega(ButtonHelp, [this] { ButtonHelpClick(); });
    collega(ButtonHelpTermica, [this] { ButtonHelpTermicaClick(); });
    collega(CheckStampaSuTermica, [this] { StampaSuTermicaCambiata(); });
    connect(RadioTipoGenerazione, &QButtonGroup::idClicked, this, [this] { TipoGenerazioneCambiato(); });
    connect(RadioTipoReport, &QButtonGroup::idClicked, this, [this] { TipoReportCambiato(); });
    connect(RadioTipoStampa, &QButtonGroup::idClicked, this, [this] { TipoStampaCambiato(); });
    CollegaNomeFornitore(this, *EditFornitore, *MemoRagSoc, TimerFornitore, [this] { TimerFornitoreTimer(); });

    EditDataCreazione->setText(plat::dateToStr(QDate::currentDate()));
    plat::runGuarded(
        [this] {
            CaricaStampanteSeriali(*ComboStampante, DM);
            CheckStampaSuTermica->setChecked(DM.ValoreTabX(QStringLiteral("StampanteSerialiSuTermica"), true) ==
                                             QStringLiteral("1"));
            seleziona(RadioTipoReport, interoOZero(DM.ValoreTabX(QStringLiteral("TipoReportSeriali23"), true)));
            seleziona(RadioRigheNoQta, interoOZero(DM.ValoreTabX(QStringLiteral("RigheNoQtaSeriali23"), true)));
            seleziona(RadioTipoGenerazione, interoOZero(DM.ValoreTabX(QStringLiteral("TipoGenSeriali23"), true)));
        },
        this);
    StampaSuTermicaCambiata();
    TipoReportCambiato();
    TipoGenerazioneCambiato();
    TipoStampaCambiato();
    plat::runGuarded([this] { CaricaReportPersonalizzati(); }, this);
}

TCreaSeriali23Form::~TCreaSeriali23Form() { TimerFornitore.stop(); }

GenerazioneSeriali23 TCreaSeriali23Form::generazione() const
{
    return GenerazioneSeriali23(std::max(0, RadioTipoGenerazione->checkedId()));
}

StampaSeriali23 TCreaSeriali23Form::tipoStampa() const
{
    return StampaSeriali23(std::max(0, RadioTipoStampa->checkedId()));
}

TSceltaSeriali23 TCreaSeriali23Form::Scelta() const
{
    TSceltaSeriali23 s;
    s.Azione = Azione;
    s.Generazione = generazione();
    s.RigaIniziale = EditRigaIniziale->text().trimmed().toInt();
    s.RigaFinale = EditRigaFinale->text().trimmed().toInt();
    s.RigheNoQta = RigheNoQtaSeriali23(std::max(0, RadioRigheNoQta->checkedId()));
    QDate d;
    const QString data = EditDataCreazione->text().trimmed();
    s.DataCreazione = !data.isEmpty() && plat::strToDate(data, d) ? d : QDate::currentDate();
    s.Produttore = EditProduttore->text();
    s.Copie = SpinNCopie->value();
    s.SuTermica = CheckStampaSuTermica->isChecked();
    s.CopiaSuClipboard = CheckCopiaSuClipboard->isChecked();
    s.TipoStampa = tipoStampa();
    s.Stampante = ComboStampante->currentText();
    s.TipoReport = ReportSeriali23(std::max(0, RadioTipoReport->checkedId()));
    s.ReportPersonalizzato = ComboReportPers->currentText();
    return s;
}

// ------------------------------------------------------------ click rules

void TCreaSeriali23Form::TipoGenerazioneCambiato()
{
    const bool sel = generazione() == GenerazioneSeriali23::SelRighe;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonRigaIniziale, ButtonRigaFinale, EditRigaIniziale, EditRigaFinale})
        w->setVisible(sel);
    TipoStampaCambiato();
}

void TCreaSeriali23Form::TipoReportCambiato()
{
    const bool pers = RadioTipoReport->checkedId() == int(ReportSeriali23::Personalizzato);
    ButtonReportPers->setVisible(pers);
    ComboReportPers->setVisible(pers);
}

void TCreaSeriali23Form::StampaSuTermicaCambiata()
{
    const bool termica = CheckStampaSuTermica->isChecked();
    for (QAbstractButton* b : RadioTipoReport->buttons()) b->setEnabled(!termica);
    ButtonEditaReport->setEnabled(!termica);
    CheckCopiaSuClipboard->setEnabled(termica);
}

void TCreaSeriali23Form::TipoStampaCambiato()
{
    const bool merce = tipoStampa() == StampaSeriali23::Merce;
    const bool genera = merce && generazione() != GenerazioneSeriali23::SelRighe;
    for (QAbstractButton* b : RadioRigheNoQta->buttons()) b->setEnabled(merce);
    ButtonExport->setEnabled(merce);
    ButtonGenera->setEnabled(genera);
    ButtonGeneraStampa->setEnabled(genera);
}

// ------------------------------------------------------------ checks

bool TCreaSeriali23Form::rifiuta(const QString& testo, QWidget* campo) { return RifiutaScelta(testo, campo); }

bool TCreaSeriali23Form::controllaStampante()
{
    if (ComboStampante->currentText().isEmpty()) return rifiuta(kStampante, ComboStampante);
    if (!CheckStampaSuTermica->isChecked() && RadioTipoReport->checkedId() == int(ReportSeriali23::Personalizzato) &&
        ComboReportPers->currentText().isEmpty())
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare il report personalizzato"), ComboReportPers);
    return true;
}

bool TCreaSeriali23Form::CheckRangeRighe()
{
    bool ok = false;
    const QString ti = EditRigaIniziale->text().trimmed(), tf = EditRigaFinale->text().trimmed();
    if (ti.isEmpty()) return rifiuta(QStringLiteral("Specificare una riga iniziale"), EditRigaIniziale);
    const int inizio = ti.toInt(&ok);
    if (!ok) return rifiuta(QStringLiteral("Specificare una riga iniziale valida"), EditRigaIniziale);
    if (tf.isEmpty()) return rifiuta(QStringLiteral("Specificare una riga finale"), EditRigaFinale);
    const int fine = tf.toInt(&ok);
    if (!ok) return rifiuta(QStringLiteral("Specificare una riga finale valida"), EditRigaFinale);
    TTabXForm* ctx = DM.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(s, QStringLiteral("SELECT MIN(NRIGA), MAX(NRIGA) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"),
                      {{QStringLiteral("ID"), IDOrdine}});
    s.execQuery();
    const bool vuoto = s.eof() || s.field(0).isNull();
    const qint64 minimo = vuoto ? 0 : s.field(0).asInteger(), massimo = vuoto ? 0 : s.field(1).asInteger();
    s.close();
    if (inizio < minimo)
        return rifiuta(QStringLiteral("Valore minimo ammesso per riga iniziale: ") + QString::number(minimo), EditRigaIniziale);
    if (fine > massimo)
        return rifiuta(QStringLiteral("Valore massimo ammesso per riga finale: ") + QString::number(massimo), EditRigaFinale);
    return true;
}

void TCreaSeriali23Form::ButtonGeneraClick(AzioneSeriali23 azione)
{
    if (generazione() != GenerazioneSeriali23::RigaCorrente) {
        if (RigheConSeriale) return void(rifiuta(QStringLiteral("Nel testo c'è almeno una riga con il seriale già assegnato")));
        if (RigheSenzaQuantita) {
            const bool elimina = RadioRigheNoQta->checkedId() == int(RigheNoQtaSeriali23::Elimina);
            const QString domanda =
                elimina ? QStringLiteral("Trovate righe con codice senza quantità, proseguo eliminandole?")
                        : QStringLiteral("Trovate righe con codice senza quantità, proseguo assegnando quantità 1?");
            if (plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes) return;
        }
    } else if (RigaCorrenteConSeriale)
        return void(rifiuta(QStringLiteral("La riga corrente ha il seriale già assegnato")));
    QDate d;
    if (!EditDataCreazione->text().trimmed().isEmpty() && !plat::strToDate(EditDataCreazione->text().trimmed(), d))
        return void(rifiuta(QStringLiteral("Attenzione: la data creazione non è valida"), EditDataCreazione));
    if (azione == AzioneSeriali23::GeneraEStampa && !controllaStampante()) return;
    Azione = azione;
    setModalResult(plat::mrOk);
    close();
}

void TCreaSeriali23Form::ButtonStampaClick(AzioneSeriali23 azione)
{
    const GenerazioneSeriali23 g = generazione();
    if (g == GenerazioneSeriali23::SelRighe && !CheckRangeRighe()) return;
    if (azione == AzioneSeriali23::EditaReport && CheckStampaSuTermica->isChecked())
        return void(rifiuta(QStringLiteral("Editazione report non possibile per la stampa su termica")));
    const StampaSeriali23 k = tipoStampa();
    const bool merce = k == StampaSeriali23::Merce || k == StampaSeriali23::MerceSfusa || k == StampaSeriali23::CartoniEMerce;
    const bool cartoni = k == StampaSeriali23::Cartoni || k == StampaSeriali23::CartoniEMerce;
    if (g != GenerazioneSeriali23::RigaCorrente) {
        if (merce && RigheSenzaSeriale) return void(rifiuta(QStringLiteral("Nel testo c'è almeno una riga senza seriale")));
        if (cartoni && !RigheConSerialeCartone)
            return void(rifiuta(QStringLiteral("Nel testo non c'è nessuna riga con seriale cartone")));
    } else {
        switch (k) {
        case StampaSeriali23::Merce:
            if (!RigaCorrenteConSeriale) return void(rifiuta(QStringLiteral("La riga corrente non ha il seriale")));
            break;
        case StampaSeriali23::Cartoni:
            if (!RigaCorrenteConSerialeCartone)
                return void(rifiuta(QStringLiteral("La riga corrente non ha il seriale cartone")));
            break;
        case StampaSeriali23::CartoniEMerce:
            return void(rifiuta(QStringLiteral("Il Tipo stampa ") +
                                virgolette(QStringLiteral("Etichette cartoni seguite da etichette merce")) +
                                QStringLiteral(" non è disponibile per la stampa della sola riga corrente")));
        case StampaSeriali23::MerceSfusa:
            if (RigaCorrenteConSerialeCartone) return void(rifiuta(QStringLiteral("La riga corrente non è di merce sfusa")));
            if (!RigaCorrenteConSeriale) return void(rifiuta(QStringLiteral("La riga corrente non ha il seriale")));
            break;
        }
    }
    if (!controllaStampante()) return;
    Azione = azione;
    setModalResult(plat::mrOk);
    close();
}

void TCreaSeriali23Form::ButtonExportClick()
{
    if (generazione() == GenerazioneSeriali23::SelRighe && !CheckRangeRighe()) return;
    const StampaSeriali23 k = tipoStampa();
    if (k == StampaSeriali23::CartoniEMerce || k == StampaSeriali23::MerceSfusa)
        return void(rifiuta(QStringLiteral("Operazione disponibile solo per:\r- Solo etichette merce\r- Solo etichette cartoni")));
    Azione = AzioneSeriali23::ExportFile;
    setModalResult(plat::mrOk);
    close();
}

// ------------------------------------------------------------ row range

QString TCreaSeriali23Form::scegliRiga(const QString& proposta)
{
    UltimaPropostaRiga = proposta;
    if (ScegliRiga) return ScegliRiga(proposta);
    TCreaSeriali23SelRigaForm f(this, DM, IDOrdine);
    f.ProponiNRigaSel(proposta);
    if (!f.exec()) return QString();
    return f.NRigaSelezionata();
}

void TCreaSeriali23Form::ButtonRigaInizialeClick()
{
    QString proposta = EditRigaIniziale->text().trimmed();
    if (proposta.isEmpty() &&
        DM.ValoreTabX(QStringLiteral("CreaSeriali23_IDDoc"), true).trimmed() == QString::number(IDOrdine)) {
        bool ok = false;
        const int n = DM.ValoreTabX(QStringLiteral("CreaSeriali23_NRiga"), true).trimmed().toInt(&ok);
        if (ok) proposta = QString::number(n + 1);
    }
    const QString scelta = scegliRiga(proposta);
    if (!scelta.isEmpty()) EditRigaIniziale->setText(scelta);
}

void TCreaSeriali23Form::ButtonRigaFinaleClick()
{
    if (EditRigaIniziale->text().trimmed().isEmpty())
        return void(rifiuta(QStringLiteral("Prima è necessario impostare la riga iniziale"), EditRigaIniziale));
    const QString scelta = scegliRiga(EditRigaIniziale->text().trimmed());
    if (!scelta.isEmpty()) EditRigaFinale->setText(scelta);
}

// ------------------------------------------------------------ custom reports

void TCreaSeriali23Form::CaricaReportPersonalizzati()
{
    ComboReportPers->clear();
    TTabXForm* ctx = DM.Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM REPORTETICPERS ORDER BY DESCRIZIONE"));
    s.execQuery();
    for (; !s.eof(); s.next()) ComboReportPers->addItem(s.field(0).asString());
    s.close();
    tr.commit();
    const QString salvato = DM.ValoreTabX(QStringLiteral("CreaSeriali23_ReportPers"), true);
    ComboReportPers->setCurrentIndex(salvato.isEmpty() ? -1 : ComboReportPers->findText(salvato, Qt::MatchExactly));
}

void TCreaSeriali23Form::ButtonReportPersClick()
{
    plat::SiblingLibrary lib;
    if (!lib.load(QString::fromLatin1(NomeLibreriaAzinel)))
        return void(rifiuta(QStringLiteral("Attenzione: file ") + virgolette(QString::fromLatin1(NomeLibreriaAzinel)) +
                            QStringLiteral(" mancante")));
    auto mostra = lib.function<ShowZynFormYFn>(kFunzioneTabella.toLatin1().constData());
    if (!mostra) {
        lib.unload();
        return void(rifiuta(QStringLiteral("Attenzione: funzione ") + virgolette(kFunzioneTabella) +
                            QStringLiteral(" non trovata nel file ") + virgolette(QString::fromLatin1(NomeLibreriaAzinel))));
    }
    const QByteArray richiesta = RichiestaReportPersonalizzati(DM.CodiceProgetto).toUtf8();
    mostra(int32_t(DM.Contesto()->NumUtente), 0, richiesta.constData());
    lib.unload();
    CaricaReportPersonalizzati();
}

// ------------------------------------------------------------ supplier, help

void TCreaSeriali23Form::ButtonFornitoreClick() { ScegliFornitore(this, DM, *EditFornitore); }

void TCreaSeriali23Form::TimerFornitoreTimer()
{
    TimerFornitore.stop();
    MemoRagSoc->setPlainText(RagioneSocialeFornitore(*DM.Contesto(), EditFornitore->text().trimmed()));
}

void TCreaSeriali23Form::ButtonHelpClick()
{
    plat::messageDlg(QStringLiteral("Contatore per generare i seriali: IDSERIALICOUNTER"), plat::MsgType::Information,
                     plat::mbOK);
}

void TCreaSeriali23Form::ButtonHelpTermicaClick()
{
    QStringList righe{QStringLiteral("Nome report:"),
                      QStringLiteral("- ") + virgolette(QStringLiteral("StampaBarcode23.txt")) +
                          QStringLiteral(" (etichetta collo standard)"),
                      QStringLiteral("- ") + virgolette(QStringLiteral("StampaBarcode23Box.txt")) +
                          QStringLiteral(" (etichetta box - flag etichetta cartoni selezionato)"),
                      QString(), QStringLiteral("Elenco variabili riconosciute:")};
    for (const char* tag : {"<Barcode>", "<Modello>", "<Variante>", "<Estensione>", "<Descrizione>", "<Codice>",
                            "<Codice2>", "<Codice2Lim12> (solo primi 12 caratteri del codice2)", "<Codice3>",
                            "<Codice3Lim12> (solo primi 12 caratteri del codice3)", "<Classificazione1>",
                            "<Classificazione2>", "<Classificazione3>", "<Classificazione4>", "<Classificazione5>",
                            "<Classificazione6>", "<Immagine>", "<TagliaOperativa>"})
        righe << QStringLiteral("- ") + QString::fromLatin1(tag);
    plat::messageDlg(righe.join(QLatin1Char('\r')), plat::MsgType::Information, plat::mbOK);
}

void TCreaSeriali23Form::onClose(plat::CloseAction&)
{
    TimerFornitore.stop();
    plat::runGuarded(
        [this] {
            DM.SettaValoreTabX(QStringLiteral("StampanteSeriali"), ComboStampante->currentText(), true);
            DM.SettaValoreTabX(QStringLiteral("TipoReportSeriali23"), QString::number(RadioTipoReport->checkedId()), true);
            DM.SettaValoreTabX(QStringLiteral("RigheNoQtaSeriali23"), QString::number(RadioRigheNoQta->checkedId()), true);
            DM.SettaValoreTabX(QStringLiteral("TipoGenSeriali23"), QString::number(RadioTipoGenerazione->checkedId()), true);
            DM.SettaValoreTabX(QStringLiteral("StampanteSerialiSuTermica"),
                               CheckStampaSuTermica->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
            if (modalResult() != plat::mrOk) return;
            if (generazione() == GenerazioneSeriali23::SelRighe) {
                DM.SettaValoreTabX(QStringLiteral("CreaSeriali23_IDDoc"), QString::number(IDOrdine), true);
                DM.SettaValoreTabX(QStringLiteral("CreaSeriali23_NRiga"), EditRigaFinale->text().trimmed(), true);
            }
            if (RadioTipoReport->checkedId() == int(ReportSeriali23::Personalizzato))
                DM.SettaValoreTabX(QStringLiteral("CreaSeriali23_ReportPers"), ComboReportPers->currentText(), true);
        },
        this);
}

} // namespace warf
