#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QValidator>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/RicaricaRighe.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const char* const kTag = "tag";
const QString kMemorizza = QStringLiteral("(Memorizza)");
const QString kSecondoCodice = QStringLiteral("CODICEARTICOLOCLIFOR");

// Article code and extension typed in upper case.
class Maiuscolo : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo, int tag = 0)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setProperty(kTag, tag);
    return b;
}

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo = QString())
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

bool acceso(const QString& v) { return v == QLatin1String("1"); }

} // namespace

TFrameDDTTestoEdit::TFrameDDTTestoEdit(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameDDTTestoEdit"));
    SourceTesto = new plat::DataSource(nullptr, this);
    SourceTesto->setObjectName(QStringLiteral("SourceTesto"));

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    // Note, counterparty and read-only reason.
    auto* testata = new QHBoxLayout;
    EditDataDoc = new QLineEdit(this);
    EditDataDoc->setObjectName(QStringLiteral("EditDataDoc"));
    EditNDoc = new QLineEdit(this);
    EditNDoc->setObjectName(QStringLiteral("EditNDoc"));
    for (QLineEdit* e : {EditDataDoc, EditNDoc}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    StaticRagSoc = etichetta(this, "StaticRagSoc");
    LabelValuta = etichetta(this, "LabelValuta");
    LabelSolaLettura = etichetta(this, "LabelSolaLettura");
    LabelSolaLettura->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelSolaLettura->hide();
    testata->addWidget(EditDataDoc);
    testata->addWidget(EditNDoc);
    testata->addWidget(StaticRagSoc, 1);
    testata->addWidget(LabelValuta);
    testata->addWidget(LabelSolaLettura);
    // The rows of the note kept in the deleted-rows log, shown once there are any.
    LabelRigheEliminateTitolo = etichetta(this, "LabelRigheEliminateTitolo", QStringLiteral("Tot righe eliminate:"));
    LabelRigheEliminate = etichetta(this, "LabelRigheEliminate");
    ButtonRigheEliminate = pulsante(this, "ButtonRigheEliminate", QStringLiteral("Righe eliminate"), 1);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelRigheEliminateTitolo, LabelRigheEliminate, ButtonRigheEliminate}) {
        w->hide();
        testata->addWidget(w);
    }
    ButtonPrimo = pulsante(this, "ButtonPrimo", QStringLiteral("|<"), 1);
    ButtonPrecedente = pulsante(this, "ButtonPrecedente", QStringLiteral("<"), 1);
    ButtonSuccessivo = pulsante(this, "ButtonSuccessivo", QStringLiteral(">"), 1);
    ButtonUltimo = pulsante(this, "ButtonUltimo", QStringLiteral(">|"), 1);
    for (QPushButton* b : {ButtonPrimo, ButtonPrecedente, ButtonSuccessivo, ButtonUltimo}) testata->addWidget(b);
    principale->addLayout(testata);

    // The fields of the current row.
    auto* campi = new QGridLayout;
    int colonna = 0;
    auto campo = [&](const char* nome, const QString& titolo, const QString& dato, bool numerico = false) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(SourceTesto);
        e->setDataField(dato);
        if (numerico) PuntoInVirgola(e);
        auto* etichetta = new QLabel(titolo, this);
        etichetta->setObjectName(QStringLiteral("Label") + QString::fromLatin1(nome).mid(4));
        etichetta->setBuddy(e);
        campi->addWidget(etichetta, 0, colonna);
        campi->addWidget(e, 1, colonna++);
        campi_ << e;
        return e;
    };
    EditCodiceArticolo = campo("EditCodiceArticolo", QStringLiteral("Codice Articolo"), QStringLiteral("CODICEARTICOLO"));
    EditEstensione = campo("EditEstensione", QStringLiteral("Est."), QStringLiteral("ESTENSIONECODICE"));
    EditCodice2Articolo = campo("EditCodice2Articolo", QStringLiteral("Codice Articolo 2"), kSecondoCodice);
    EditDescrizione = campo("EditDescrizione", QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"));
    EditUDM = campo("EditUDM", QStringLiteral("UDM"), QStringLiteral("UDM"));
    EditQuantita = campo("EditQuantita", QStringLiteral("Quantità"), QStringLiteral("QUANTITAINCIFRE"), true);
    EditPrezzo = campo("EditPrezzo", QStringLiteral("Prezzo"), QStringLiteral("PREZZOUNITARIO"), true);
    EditSconto1 = campo("EditSconto1", QStringLiteral("% Sc. 1"), QStringLiteral("SCONTO"), true);
    EditSconto2 = campo("EditSconto2", QStringLiteral("% Sc. 2"), QStringLiteral("SCONTO2"), true);
    EditSconto3 = campo("EditSconto3", QStringLiteral("% Sc. 3"), QStringLiteral("SCONTO3"), true);
    EditImporto = campo("EditImporto", QStringLiteral("Importo"), QStringLiteral("IMPORTO"), true);
    EditCodIva = campo("EditCodIva", QStringLiteral("Cod. IVA"), QStringLiteral("CODIVA"), true);
    // The description takes the room the short codes leave.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('x'));
    EditDescrizione->setMinimumWidth(carattere * 28);
    campi->setColumnStretch(3, 4);
    for (plat::DBEdit* e : {EditEstensione, EditUDM}) e->setMaximumWidth(carattere * 7);
    ComboAgente = new plat::DBComboBox(this);
    ComboAgente->setObjectName(QStringLiteral("ComboAgente"));
    ComboAgente->setDataSource(SourceTesto);
    ComboAgente->setDataField(QStringLiteral("AGENTE"));
    campi->addWidget(new QLabel(QStringLiteral("Agente"), this), 0, colonna);
    campi->addWidget(ComboAgente, 1, colonna++);
    campi_ << ComboAgente;
    EditPercProvvigione = campo("EditPercProvvigione", QStringLiteral("% Provv."), QStringLiteral("PERCPROVVIGIONE"), true);
    EditPercProvvigione->setMaximumWidth(carattere * 8);
    StaticProvvigione = etichetta(this, "StaticProvvigione");
    campi->addWidget(StaticProvvigione, 2, colonna - 1);
    ComboCodiceAgente = new QComboBox(this);
    ComboCodiceAgente->setObjectName(QStringLiteral("ComboCodiceAgente"));
    ComboCodiceAgente->hide();
    StaticAliquota = etichetta(this, "StaticAliquota");
    StaticDescrCodIVA = etichetta(this, "StaticDescrCodIVA");
    campi->addWidget(StaticAliquota, 2, 11);
    campi->addWidget(StaticDescrCodIVA, 2, 12);
    principale->addLayout(campi);

    // Hidden edits of the shipped serials, bound on outgoing notes.
    EditSerialeUscito = new plat::DBEdit(this);
    EditSerialeUscito->setObjectName(QStringLiteral("EditSerialeUscito"));
    EditSerialeCartoneUscito = new plat::DBEdit(this);
    EditSerialeCartoneUscito->setObjectName(QStringLiteral("EditSerialeCartoneUscito"));
    EditSerialeUscito->hide();
    EditSerialeCartoneUscito->hide();

    // Notes, buttons and totals.
    auto* sotto = new QHBoxLayout;
    MemoNote = new plat::DBMemo(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setDataSource(SourceTesto);
    MemoNote->setDataField(QStringLiteral("NOTE"));
    MemoNote->setMaximumHeight(80);
    campi_ << MemoNote;
    sotto->addWidget(MemoNote, 2);

    auto* pulsanti = new QGridLayout;
    ButtonCodiceArticolo = pulsante(this, "ButtonCodiceArticolo", QStringLiteral("Codice Articolo"));
    ButtonCodice2Articolo = pulsante(this, "ButtonCodice2Articolo", QStringLiteral("Codice Articolo 2"));
    ButtonCodIVA = pulsante(this, "ButtonCodIVA", QStringLiteral("Cod. IVA"));
    ButtonOrdini = pulsante(this, "ButtonOrdini", QStringLiteral("Ordini"));
    ButtonListino = pulsante(this, "ButtonListino", QStringLiteral("Listino"));
    ButtonAnaMag = pulsante(this, "ButtonAnaMag", QStringLiteral("Anagrafica"));
    ButtonFornAlt = pulsante(this, "ButtonFornAlt", QStringLiteral("Forn. Alt."));
    ButtonStoricoArt = pulsante(this, "ButtonStoricoArt", QStringLiteral("Storico"));
    ButtonImportDaFile = pulsante(this, "ButtonImportDaFile", QStringLiteral("Import"));
    ButtonImportHelp = pulsante(this, "ButtonImportHelp", QStringLiteral("?"), 1);
    ButtonExportFile = pulsante(this, "ButtonExportFile", QStringLiteral("Export"), 1);
    ButtonApplicaSconto = pulsante(this, "ButtonApplicaSconto", QStringLiteral("Applica sconto"));
    ButtonOrdinaRighe = pulsante(this, "ButtonOrdinaRighe", QStringLiteral("Ordina righe"));
    ButtonChiudiLavorazioni = pulsante(this, "ButtonChiudiLavorazioni", QStringLiteral("Chiudi lavorazioni"));
    ButtonChiudiLavorazioni->hide();
    ButtonSerialeNote = pulsante(this, "ButtonSerialeNote", QStringLiteral("Seriale"));
    ButtonCodiceArticolo2 = pulsante(this, "ButtonCodiceArticolo2", QStringLiteral("..."));
    ButtonCodiceArticolo3 = pulsante(this, "ButtonCodiceArticolo3", QStringLiteral("..."));
    ButtonCodiceArticolo4 = pulsante(this, "ButtonCodiceArticolo4", QStringLiteral("..."));
    ButtonCodArtForn = pulsante(this, "ButtonCodArtForn", QStringLiteral("Cod. Art. Forn."));
    EditCodArtForn = new QLineEdit(this);
    EditCodArtForn->setObjectName(QStringLiteral("EditCodArtForn"));
    ButtonChiudi = pulsante(this, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    const QList<QWidget*> elenco{ButtonCodiceArticolo, ButtonCodice2Articolo, ButtonCodIVA,        ButtonOrdini,
                                 ButtonListino,        ButtonAnaMag,          ButtonFornAlt,       ButtonStoricoArt,
                                 ButtonImportDaFile,   ButtonImportHelp,      ButtonExportFile,    ButtonApplicaSconto,
                                 ButtonOrdinaRighe,    ButtonChiudiLavorazioni, ButtonSerialeNote, ButtonCodiceArticolo2,
                                 ButtonCodiceArticolo3, ButtonCodiceArticolo4, ButtonCodArtForn,   EditCodArtForn,
                                 ButtonChiudi};
    for (int i = 0; i < elenco.size(); ++i) pulsanti->addWidget(elenco[i], i / 7, i % 7);
    for (int i = 0; i < 6; ++i) {
        PersButton[i] = pulsante(this, "", QStringLiteral("..."));
        PersButton[i]->setObjectName(QStringLiteral("PersButton%1").arg(i + 1));
        pulsanti->addWidget(PersButton[i], 3, i);
    }
    sotto->addLayout(pulsanti, 3);

    PanelInfo = new QWidget(this);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    auto* info = new QVBoxLayout(PanelInfo);
    LabelInfoOrdinatoCli = etichetta(PanelInfo, "LabelInfoOrdinatoCli", QStringLiteral("Ordinato cli"));
    LabelInfoUltimoPrezzo = etichetta(PanelInfo, "LabelInfoUltimoPrezzo", QStringLiteral("Ultimo prezzo"));
    LabelInfoUltimaData = etichetta(PanelInfo, "LabelInfoUltimaData", QStringLiteral("Ultima data"));
    LabelInfoOrdinatoCorrente = etichetta(PanelInfo, "LabelInfoOrdinatoCorrente", QStringLiteral("Ordinato forn"));
    for (QLabel* l : {LabelInfoOrdinatoCli, LabelInfoUltimoPrezzo, LabelInfoUltimaData, LabelInfoOrdinatoCorrente})
        info->addWidget(l);
    sotto->addWidget(PanelInfo);

    auto* totali = new QGridLayout;
    auto totale = [&](int riga, const char* titolo, const char* valore, const QString& didascalia, QLabel*& t) {
        t = etichetta(this, titolo, didascalia);
        QLabel* v = etichetta(this, valore);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totali->addWidget(t, riga, 0);
        totali->addWidget(v, riga, 1);
        return v;
    };
    LabelTotImp = totale(0, "LabelTotImpTitolo", "LabelTotImp", QStringLiteral("Tot. Imp.:"), LabelTotImpTitolo);
    LabelTotIvato = totale(1, "LabelTotIvatoTitolo", "LabelTotIvato", QStringLiteral("Tot. Ivato:"), LabelTotIvatoTitolo);
    LabelTotDoc = totale(2, "LabelTotDocTitolo", "LabelTotDoc", QStringLiteral("Tot. Doc.:"), LabelTotDocTitolo);
    LabelQtaTot = totale(3, "LabelQtaTotTitolo", "LabelQtaTot", QStringLiteral("Quantità totale doc.:"), LabelQtaTotTitolo);
    LabelSerTot = totale(4, "LabelSerTotTitolo", "LabelSerTot", QStringLiteral("Totale seriali:"), LabelSerTotTitolo);
    sotto->addLayout(totali, 1);
    principale->addLayout(sotto);
}

TFrameDDTTestoEdit::~TFrameDDTTestoEdit()
{
    // The bound controls and the model let go of the rows before they go;
    // the field handlers no longer run.
    DecodificaSospesa = true;
    for (QWidget* w : campi_) w->disconnect(this);
    SourceTesto->setDataSet(nullptr);
    if (modello_) modello_->setDataset(nullptr);
}

TTabXForm* TFrameDDTTestoEdit::Contesto() const { return SlotContesto ? *SlotContesto : nullptr; }

QString TFrameDDTTestoEdit::tabX(const QString& nome, bool perUtente) const
{
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

plat::MemTable& TFrameDDTTestoEdit::TableTesto()
{
    if (!righe_) throw plat::DatasetError(QStringLiteral("Righe non inizializzate"));
    return righe_->TableTesto;
}

// ---------------------------------------------------------------- initialisation

void TFrameDDTTestoEdit::Inizializza()
{
    TabellaTestataDDT = ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    TabellaRigheDDT = ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    TestoSolaLettura = CatenaInCorso = CodiceLiberato = false;
    TTabXForm* ctx = Contesto();

    IncludiColli = acceso(tabX(QStringLiteral("IncludiColliDDT")));
    ImportiIvati = acceso(tabX(QStringLiteral("ImportiIvatiInTesto")));
    righe_ = std::make_unique<TRigheDocumento>(ctx->IBDatabase1, ctx->IBTransaction1, *Stato,
                                               ImpostazioniRigheDDT(ModoCarico, IncludiColli, ImportiIvati, ModuloDocumenti));
    righe_->PrimaDiEliminare = [this] { ConteggiaEliminazione(false); };
    righe_->Prepara();
    if (ModuloDocumenti) {
        preparaArticolo();
        preparaSequenza();
    }
    SourceTesto->setDataSet(&righe_->TableTesto);
    modello_ = new TModelloRighe(&righe_->TableTesto, righe_->Impostazioni().Colonne, this);
    modello_->Ricalcola = [this](const QString&) { CalcolaImportoRiga(); };
    for (plat::DBEdit* e : {EditQuantita, EditPrezzo, EditSconto1, EditSconto2, EditSconto3})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (righe_->TableTesto.isEditing() && e->isModified()) CalcolaImportoRiga();
        });
    FormattaVisualizzazioneCampi();

    // The shipped serials are guarded on outgoing notes unless advanced
    // handling is allowed to the user.
    if (!ModoCarico && !acceso(tabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true))) {
        EditSerialeUscito->setDataSource(SourceTesto);
        EditSerialeUscito->setDataField(QStringLiteral("SERIALEUSCITO"));
        EditSerialeCartoneUscito->setDataSource(SourceTesto);
        EditSerialeCartoneUscito->setDataField(QStringLiteral("SERIALECARTONEUSCITO"));
    }

    // The first six phrases on the personal buttons.
    CodiciFrasi.clear();
    {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        st.setSql(QStringLiteral("SELECT CODICE, TITOLO FROM FRASI ORDER BY CODICE"));
        int i = 0;
        for (st.execQuery(); !st.eof() && i < 6; st.next(), ++i) {
            CodiciFrasi << st.fieldByName(QStringLiteral("CODICE")).asString();
            PersButton[i]->setText(st.fieldByName(QStringLiteral("TITOLO")).asString());
        }
        for (; i < 6; ++i) PersButton[i]->setText(QStringLiteral("..."));
        st.close();

        // Agents: an empty first item, then by description; the codes alongside.
        ComboAgente->clear();
        ComboCodiceAgente->clear();
        QStringList descrizioni{QString()}, codici{QString()};
        st.setSql(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM AGENTI ORDER BY DESCRIZIONE"));
        for (st.execQuery(); !st.eof(); st.next()) {
            codici << st.field(0).asString();
            descrizioni << st.field(1).asString();
        }
        st.close();
        ComboAgente->addItems(descrizioni);
        ComboCodiceAgente->addItems(codici);
        ComboAgente->setCodes(codici);
        ComboAgente->refresh();
    }

    const QString priorita[3] = {tabX(QStringLiteral("AggancioOrdFPriorita1")), tabX(QStringLiteral("AggancioOrdFPriorita2")),
                                 tabX(QStringLiteral("AggancioOrdFPriorita3"))};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = priorita[i].trimmed().toInt(&ok);
        PrioritaPrezzoFornitore[i] = ok ? v : i;
    }

    ButtonChiudiLavorazioni->setVisible(acceso(tabX(QStringLiteral("AbilitaSegnalazPrebol"))));
    const bool codiceLungo = acceso(tabX(QStringLiteral("TipoLavorazioni"))) &&
                             tabX(QStringLiteral("TipoArtDistLav")) == QLatin1String("A");
    EditCodiceArticolo->setMaxLength(codiceLungo ? 30 : 20);
    if (acceso(tabX(QStringLiteral("ArticoloMaiuscoloTestoDoc")))) {
        EditCodiceArticolo->setValidator(new Maiuscolo(EditCodiceArticolo));
        EditEstensione->setValidator(new Maiuscolo(EditEstensione));
    }
    if (acceso(tabX(QStringLiteral("NotePiccoleTestoDoc"), true))) {
        MemoNote->setFixedSize(293, 47);
        for (QPushButton* b : {ButtonSerialeNote, ButtonCodiceArticolo4, ButtonCodiceArticolo2, ButtonCodiceArticolo3})
            b->hide();
    }
    SecondoCodiceAbilitato =
        acceso(tabX(ModoCarico ? QStringLiteral("CodArt2TestoDDTCar") : QStringLiteral("CodArt2TestoDDT")));
    EditCodice2Articolo->setVisible(SecondoCodiceAbilitato);
    if (QWidget* l = findChild<QLabel*>(QStringLiteral("LabelCodice2Articolo"))) l->setVisible(SecondoCodiceAbilitato);
    ButtonCodice2Articolo->setVisible(SecondoCodiceAbilitato);
}

void TFrameDDTTestoEdit::FormattaVisualizzazioneCampi()
{
    if (!righe_) return;
    const QString importi = QStringLiteral("#,##0") +
                            (decimaliRighe() > 0 ? QLatin1Char('.') + QString(decimaliRighe(), QLatin1Char('0')) : QString());
    auto formato = [this](const QString& colonna, const QString& f) {
        if (plat::Field* c = righe_->TableTesto.findField(colonna))
            c->displayText = [f](const plat::Value& v) { return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat()); };
    };
    formato(QStringLiteral("PREZZOUNITARIO"), importi);
    formato(QStringLiteral("IMPORTO"), importi);
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3", "PERCPROVVIGIONE"})
        formato(QString::fromLatin1(c), QStringLiteral("#,##0.00"));
}

// ---------------------------------------------------------------- the article of the row

void TFrameDDTTestoEdit::preparaArticolo()
{
    articolo_ = std::make_unique<TArticoloRiga>(
        *righe_, *ModuloDocumenti,
        TStatoArticoloRiga{TipoCliForDoc, CodiceClienteDoc, CodIvaDefaultDoc, AgenteDoc, PrimoCodIvaRighe,
                           Descrizione2NeiDoc, SecondoCodiceAbilitato, CodiceLiberato, UltimoCodiceDigitato,
                           PrioritaPrezzoFornitore},
        ModoCarico);
    TArticoloRiga& a = *articolo_;
    a.DataDocumento = [this] { return EditDataDoc->text(); };
    a.CampiArticoloBloccati = [this] { return EditCodiceArticolo->readOnlySetting(); };
    a.EstensioneModificabile = [this] {
        const plat::Field* f = righe_->TableTesto.findField(QStringLiteral("ESTENSIONECODICE"));
        return !EditEstensione->readOnlySetting() && !(f && f->readOnly);
    };
    a.TestoCodice = [this] { return EditCodiceArticolo->text(); };
    a.CodiceArticoloFornitore = [this] { return EditCodArtForn->text(); };
    // Rows carry agents while the rows page edits them.
    a.AgentiInRighe = [this] { return righe_->TableTesto.property(kTag).toInt() == 1; };
    a.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    a.FocusCodice = [this] { SettaFocusIniziale(); };
    a.FocusQuantita = [this] {
        if (EditQuantita->isVisible() && EditQuantita->isEnabled()) EditQuantita->setFocus();
    };
    a.MostraCampiArticolo = [this](bool abilita) {
        QList<plat::DBEdit*> campi{EditCodiceArticolo, EditEstensione};
        if (SecondoCodiceAbilitato) campi << EditCodice2Articolo;
        for (plat::DBEdit* e : campi) {
            e->setReadOnly(!abilita);
            e->setFocusPolicy(abilita ? Qt::StrongFocus : Qt::NoFocus);
            e->setBackgroundRole(abilita ? QPalette::Base : QPalette::Window);
        }
        ButtonCodiceArticolo->setText(abilita ? QStringLiteral("&Codice Articolo") : QStringLiteral("Codice Articolo"));
    };
    // Steps of other parts of the row editor plug in here: the supplier's
    // code and price sources, the linked-quantity prompt and its notes text,
    // the code-change chains and the linked articles.
}

bool TFrameDDTTestoEdit::CompilaRigaDaArticolo(const QString& codice, const QString& estensione, const QString& testo)
{
    return articolo_->CompilaRigaDaArticolo(codice, estensione, testo);
}

bool TFrameDDTTestoEdit::DecodificaRigaArticolo(const QString& codice, const QString& estensione)
{
    return articolo_->DecodificaRigaArticolo(codice, estensione);
}

void TFrameDDTTestoEdit::InserisciTestoComeRighe(const QString& testo) { articolo_->InserisciTestoComeRighe(testo); }
void TFrameDDTTestoEdit::AbilitaEditazioneArticolo(bool abilita) { articolo_->AbilitaEditazioneArticolo(abilita); }
void TFrameDDTTestoEdit::LiberaCodiceArticolo() { articolo_->LiberaCodiceArticolo(); }
void TFrameDDTTestoEdit::VerificaAssegnaCodIva() { articolo_->VerificaAssegnaCodIva(); }

bool TFrameDDTTestoEdit::AgganciaArticoloByCodice(const QString& codice, const QString& estensione)
{
    return articolo_->AgganciaArticoloByCodice(codice, estensione);
}

bool TFrameDDTTestoEdit::AgganciaArticoloByCodice2(const QString& codice2)
{
    return articolo_->AgganciaArticoloByCodice2(codice2);
}

long double TFrameDDTTestoEdit::PrezzoArticoloFascie(const QString& fascia, const QString& codice,
                                                     const QString& estensione, const QString& quantita,
                                                     const QString& agente)
{
    return articolo_->PrezzoArticoloFascie(fascia, codice, estensione, quantita, agente);
}

void TFrameDDTTestoEdit::DecodificaCodIva()
{
    const QString codice = righe_->TableTesto.isEmpty() ? QString()
                                                        : righe_->TableTesto.fieldByName(QStringLiteral("CODIVA")).asString();
    bool numero = false;
    const int valore = codice.trimmed().toInt(&numero);
    if (!numero) return;
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(st, QStringLiteral("SELECT ALIQUOTA,DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), valore}});
    st.execQuery();
    if (!st.eof()) {
        StaticAliquota->setText(st.field(0).asString());
        StaticDescrCodIVA->setText(st.field(1).asString());
    }
    st.close();
}

void TFrameDDTTestoEdit::ForzaProvvigione()
{
    TAvProvForm f(this);
    if (f.showModal() != plat::mrOk) return;
    plat::MemTable& t = righe_->TableTesto;
    if (t.isEmpty()) return;
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("PERCPROVVIGIONE")).setAsString(f.EditProvvigione->text());
    ProvvigioneCambiata();
}

// ---------------------------------------------------------------- decimals and totals shown

int TFrameDDTTestoEdit::decimaliRighe() const
{
    return ModuloDocumenti && ModuloDocumenti->ModuloMagazzino ? ModuloDocumenti->ModuloMagazzino->Decimali : 2;
}

int TFrameDDTTestoEdit::decimaliImporti() const
{
    if (!ModuloDocumenti || !ModuloDocumenti->ModuloMagazzino) return 2;
    const TDataModuleWarf* m = ModuloDocumenti->ModuloMagazzino;
    QDate inizio, data = DataDocumento;
    if (!plat::strToDate(m->DataIniArrotondTestoDoc.trimmed(), inizio)) inizio = QDate();
    QDate mostrata;
    if (plat::strToDate(EditDataDoc->text(), mostrata)) data = mostrata;
    return DecimaliPerData(m->Decimali, m->DecimaliImportiTot, inizio, data);
}

QString TFrameDDTTestoEdit::testoImporto(double valore) const
{
    const int d = decimaliImporti();
    return FormattaNumeroFormato(QStringLiteral("###,##0") + (d > 0 ? QLatin1Char('.') + QString(d, QLatin1Char('0')) : QString()),
                                 valore);
}

void TFrameDDTTestoEdit::mostraImponibile() { LabelTotImp->setText(testoImporto(Arrotonda(decimaliImporti(), TotaleImponibile))); }

void TFrameDDTTestoEdit::segnaDaMemorizzare()
{
    for (QLabel* l : {LabelTotIvato, LabelTotDoc, LabelQtaTot, LabelSerTot}) l->setText(kMemorizza);
}

// ---------------------------------------------------------------- loading

TSecondoCodice TFrameDDTTestoEdit::SecondoCodice() const
{
    return RegolaSecondoCodice(ModoCarico, SecondoCodiceAbilitato, TipoCliForDoc);
}

void TFrameDDTTestoEdit::applicaSecondoCodice()
{
    plat::Field* f = righe_ ? righe_->TableTesto.findField(kSecondoCodice) : nullptr;
    if (!f) return;
    const TSecondoCodice r = SecondoCodice();
    f->visible = r != TSecondoCodice::Nascosto;
    f->readOnly = r != TSecondoCodice::Modificabile;
    if (modello_) modello_->refreshColumns();
}

void TFrameDDTTestoEdit::CaricaTesto(const QString& id) { caricaTesto(id, {}); }

void TFrameDDTTestoEdit::CaricaTestoOrdinato(const QString& id, int tipoOrdinamento)
{
    caricaTesto(id, OrdineRicarica(tipoOrdinamento));
}

void TFrameDDTTestoEdit::caricaTesto(const QString& id, const QStringList& ordine)
{
    const bool ricarica = !ordine.isEmpty();
    IdDDTCorrente = id;
    PrimoCodIvaRighe = 0;
    CodIvaDefaultDoc.clear();
    AgenteDoc.clear();
    TotaleImponibile = 0;
    Descrizione2NeiDoc = false;
    DecodificaSospesa = true;
    righe_->Svuota();

    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, A.CODICEFORNITORE, A.AGENTE, "
                                     "A.SPESETRASPORTO, A.SPESEIMBALLO, A.MOSTRAINVALUTA, A.GENERARENOTEESENZIONE, "
                                     "A.PROTOCOLLOESAGENZIAENTRATE, "
                                     "B.COLLEGATOACLIOFOR, C.DESCRIZIONE AS DESCRDIVISA FROM ") +
                          TabellaTestataDDT +
                          QStringLiteral(" A LEFT JOIN TIPIDOC B ON B.TIPODOCUMENTO = A.TIPODOCUMENTO "
                                         "LEFT JOIN DIVISE C ON C.CODICE = A.DIVISA WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    st.execQuery();
    auto testo = [&](const char* c) { return st.eof() ? QString() : st.fieldByName(QString::fromLatin1(c)).asString(); };
    auto numero = [&](const char* c) { return st.eof() ? 0.0 : st.fieldByName(QString::fromLatin1(c)).asFloat(); };
    const QDate data = st.eof() ? QDate() : st.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    DataDocumento = data.isValid() ? data : QDate::currentDate();
    EditDataDoc->setText(plat::dateToStr(DataDocumento));
    EditNDoc->setText(testo("NDOCUMENTO"));
    LabelValuta->setText(testo("MOSTRAINVALUTA") == QLatin1String("1")
                             ? QStringLiteral("Valuta corrente: ") + testo("DESCRDIVISA")
                             : QString());
    StaticRagSoc->clear();
    const QString cliente = testo("CODICECLIENTE"), fornitore = testo("CODICEFORNITORE");
    AgenteDoc = testo("AGENTE");
    SpeseTrasportoTestata = numero("SPESETRASPORTO");
    SpeseImballoTestata = numero("SPESEIMBALLO");
    const bool esenzione = testo("GENERARENOTEESENZIONE") == QLatin1String("1");
    const bool protocollo = !testo("PROTOCOLLOESAGENZIAENTRATE").trimmed().isEmpty();
    TipoCliForDoc = testo("COLLEGATOACLIOFOR") == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C");
    st.close();

    auto parte = [&](const QString& tabella, const QString& codice) {
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT RAGSOC, CODIVAABITUALE, NOTETECNICHE FROM ") + tabella +
                              QStringLiteral(" WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), codice}});
        st.execQuery();
        if (!st.eof()) {
            StaticRagSoc->setText(st.field(0).asString());
            CodIvaDefaultDoc = st.field(1).asString();
            Descrizione2NeiDoc =
                st.field(2).asString().contains(QStringLiteral("<DESCRIZIONE2 NEI DOC=SI>"), Qt::CaseInsensitive);
        }
        st.close();
    };
    if (TipoCliForDoc == QLatin1String("C")) {
        CodiceClienteDoc = cliente;
        if (ModoCarico) PanelInfo->hide();
        if (!cliente.isEmpty() && ricarica) {
            // A declaration of intent (or the note's protocol) makes new
            // rows exempt unless the habitual code is already at rate 0.
            parte(QStringLiteral("CLIENTI"), cliente);
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT C.NUMPROTLETTESIVA, I.ALIQUOTA FROM CLIENTI C "
                                             "LEFT JOIN CODIVA I ON I.CODICE = C.CODIVAABITUALE WHERE C.CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), cliente}});
            st.execQuery();
            if (!st.eof()) {
                const bool lettera = !st.field(0).asString().trimmed().isEmpty() || protocollo;
                CodIvaDefaultDoc = CodIvaPerRigheNuove(CodIvaDefaultDoc, st.field(1).isNull() ? QString() : st.field(1).asString(),
                                                       lettera, tabX(QStringLiteral("CodiceIVAEsenzione")));
            }
            st.close();
        } else if (!cliente.isEmpty()) {
            parte(QStringLiteral("CLIENTI"), cliente);
            if (esenzione) {
                CodIvaDefaultDoc = tabX(QStringLiteral("CodiceIVAEsenzione"));
                if (CodIvaDefaultDoc.isEmpty()) {
                    DecodificaSospesa = false;
                    plat::messageDlg(QStringLiteral("Il documento è in regime di esenzione IVA ma non è stato configurato "
                                                    "il Cod. IVA esenzione nelle impostazioni"),
                                     plat::MsgType::Warning, plat::mbOK, 0, this);
                    return;
                }
            }
        }
    } else {
        CodiceFornitoreDoc = fornitore;
        PanelInfo->hide();
        if (!fornitore.isEmpty()) parte(QStringLiteral("FORNITO"), fornitore);
    }
    StaticRagSoc->setText(StaticRagSoc->text().replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')));

    caricaRighe(id, ordine);
}

void TFrameDDTTestoEdit::caricaRighe(const QString& id, const QStringList& ordine)
{
    const TCaricamentoRighe c = righe_->Carica(id, ordine);
    applicaSecondoCodice();
    EditCodice2Articolo->setVisible(SecondoCodiceAbilitato);
    if (QWidget* l = findChild<QLabel*>(QStringLiteral("LabelCodice2Articolo"))) l->setVisible(SecondoCodiceAbilitato);

    ListaOrigini.clear();
    ListaDestinazioni.clear();
    ListaDecodifica.clear();
    ListaNuovoRecord.clear();
    ListaEccezioni.clear();
    if (ModuloDocumenti) {
        const TSequenzaDocumento seq = SequenzaPerDocumento(TipoCliForDoc, QStringLiteral("DDT"), QStringLiteral("DCAR"));
        ModuloDocumenti->CaricaListeFocus(seq.TipoLinea, ListaOrigini, ListaDestinazioni, ListaDecodifica,
                                          ListaNuovoRecord, seq.Eccezioni ? &ListaEccezioni : nullptr);
    }
    PrimoCodIvaRighe = c.PrimoCodIva;
    TotaleImponibile = c.Imponibile;
    mostraImponibile();
    RicalcolaTotaleIvato(id);
    righe_->TableTesto.first();
    DecodificaSospesa = false;
    // The ordered reload runs the code-change step once for the current row.
    if (!ordine.isEmpty()) EditCodiceArticoloChange();
    ArticoloCambiato();
    VerificaChiusuraLavorazioni(id);
}

// ---------------------------------------------------------------- saving and totals

bool TFrameDDTTestoEdit::Memorizza(const QString& id)
{
    righe_->ColonneNulleInScrittura.clear();
    if (SecondoCodice() == TSecondoCodice::Nascosto) righe_->ColonneNulleInScrittura.insert(kSecondoCodice);
    TEsitoMemorizza e;
    try {
        e = righe_->Memorizza(id);
    } catch (...) {
        e.Errore = plat::exceptionText(std::current_exception());
    }
    if (!e.Avviso.isEmpty()) {
        plat::messageDlg(e.Avviso, plat::MsgType::Warning, plat::mbOK, 0, this);
        return false;
    }
    if (!e.Errore.isEmpty()) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il salvataggio del testo"), e.Errore),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return false;
    }
    RicalcolaTotaleIvato(id);
    return true;
}

void TFrameDDTTestoEdit::RicalcolaTotaleIvato(const QString& id)
{
    const TTotaliRighe t = righe_->RicalcolaTotaleIvato(id, SpeseTrasportoTestata, SpeseImballoTestata);
    const int d = decimaliImporti();
    LabelTotIvato->setText(testoImporto(Arrotonda(d, t.Totali.TotaleIvato)));
    LabelTotDoc->setText(testoImporto(Arrotonda(d, t.Totali.TotaleDocumento)));
    LabelQtaTot->setText(plat::floatToStr(Arrotonda(decimaliRighe(), t.Totali.Quantita)));
    LabelSerTot->setText(QString::number(t.Seriali));
}

void TFrameDDTTestoEdit::CalcolaImportoRiga()
{
    if (!righe_) return;
    const QString prima = LabelTotImp->text();
    const int d = decimaliImporti();
    const auto [vecchio, nuovo] = righe_->CalcolaImportoRiga(d);
    TotaleImponibile = Arrotonda(d, static_cast<long double>(TotaleImponibile) - vecchio + nuovo);
    mostraImponibile();
    if (LabelTotImp->text() != prima) segnaDaMemorizzare();
}

void TFrameDDTTestoEdit::ConteggiaEliminazione(bool azzera)
{
    if (azzera) {
        TotaleImponibile = 0;
    } else if (righe_) {
        plat::Field* f = righe_->TableTesto.findField(QStringLiteral("IMPORTO"));
        const double importo = f && !f->isNull() ? f->asFloat() : 0.0;
        TotaleImponibile = Arrotonda(decimaliImporti(), static_cast<long double>(TotaleImponibile) - importo);
    }
    mostraImponibile();
    segnaDaMemorizzare();
}

// ---------------------------------------------------------------- rows

void TFrameDDTTestoEdit::NuovaRiga()
{
    righe_->NuovaRiga();
    if (ModuloDocumenti) ModuloDocumenti->VerificaSegnalazioniDDT(IdDDTCorrente);
    SettaFocusIniziale();
}

void TFrameDDTTestoEdit::InserimentoRiga()
{
    righe_->InserimentoRiga();
    if (ModuloDocumenti) ModuloDocumenti->VerificaSegnalazioniDDT(IdDDTCorrente);
    SettaFocusIniziale();
}

double TFrameDDTTestoEdit::EliminaRigaCorrente()
{
    // The row's amount leaves the shown total once, as the row is deleted.
    return righe_->EliminaRigaCorrente();
}

// ---------------------------------------------------------------- grid and controls

void TFrameDDTTestoEdit::PersonalizzaGridTesto(QTableView& grid)
{
    if (!modello_) return;
    applicaSecondoCodice();
    modello_->ApplicaColonne();
    modello_->SetSolaLettura(TestoSolaLettura);
    if (grid.model() != modello_) grid.setModel(modello_);
}

int TFrameDDTTestoEdit::SituazioneGriglia() const
{
    if (ModoCarico) return TDataModuleLert::SituazioneGrigliaRigheDDTCar;
    return TipoCliForDoc == QLatin1String("F") ? TDataModuleLert::SituazioneGrigliaRigheDDTFornitore
                                               : TDataModuleLert::SituazioneGrigliaRigheDDT;
}

void TFrameDDTTestoEdit::AbilitaControlli(bool abilita)
{
    // The rows table is marked while the rows page is shown: only then do
    // the article links give rows the agent.
    if (righe_) righe_->TableTesto.setProperty(kTag, abilita ? 1 : 0);
    for (QPushButton* b : {ButtonOrdini, ButtonListino, ButtonAnaMag, ButtonFornAlt, ButtonStoricoArt, ButtonImportDaFile,
                           ButtonExportFile, ButtonApplicaSconto, ButtonChiudi, ButtonCodiceArticolo, ButtonCodIVA})
        b->setEnabled(abilita);
}

void TFrameDDTTestoEdit::ControlliSolaLettura(bool abilita)
{
    for (QWidget* w : campi_) w->setEnabled(abilita);
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->property(kTag).toInt() != 1) b->setEnabled(abilita);
    if (modello_) modello_->SetSolaLettura(!abilita);
}

void TFrameDDTTestoEdit::SettaggioCliFor()
{
    const bool fornitore = TipoCliForDoc == QLatin1String("F");
    if (ModoCarico && fornitore) {
        PanelInfo->show();
        LabelInfoOrdinatoCli->setText(QStringLiteral("Ordinato forn"));
        LabelInfoUltimoPrezzo->setText(QStringLiteral("Ultimo prz acq"));
        LabelInfoUltimaData->setText(QStringLiteral("Ultima data acq"));
        LabelInfoOrdinatoCorrente->setText(QStringLiteral("Ordinato cli"));
    }
    ButtonCodArtForn->setVisible(ModoCarico || fornitore);
    EditCodArtForn->setVisible(ModoCarico || fornitore);
}

void TFrameDDTTestoEdit::SettaFocusIniziale()
{
    if (!EditCodiceArticolo->isHidden() && EditCodiceArticolo->isEnabled() && !EditCodiceArticolo->isReadOnly() &&
        EditCodiceArticolo->focusPolicy() != Qt::NoFocus)
        EditCodiceArticolo->setFocus();
}

void TFrameDDTTestoEdit::LiberaMemoria()
{
    ListaOrigini.clear();
    ListaDestinazioni.clear();
    ListaDecodifica.clear();
    ListaNuovoRecord.clear();
    ListaEccezioni.clear();
    CodiciFrasi.clear();
}

void TFrameDDTTestoEdit::DisabilitaPrezzi()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EditPrezzo, EditSconto1, EditSconto2, EditSconto3, EditImporto,
                                                      LabelTotImpTitolo, LabelTotImp, LabelTotIvatoTitolo, LabelTotIvato,
                                                      LabelTotDocTitolo, LabelTotDoc})
        w->hide();
}

// ---------------------------------------------------------------- row entry

void TFrameDDTTestoEdit::preparaSequenza()
{
    prezzi_ = std::make_unique<TPrezziFornitore>(*righe_, *ModuloDocumenti);
    TPrezziFornitore& p = *prezzi_;
    p.Fornitore = [this] { return CodiceFornitoreDoc; };
    p.Codice = [this] { return EditCodiceArticolo->text(); };
    p.Estensione = [this] { return EditEstensione->text(); };
    p.Quantita = [this] { return EditQuantita->text(); };
    p.CodiceFornitoreArticolo = [this] { return EditCodArtForn->text(); };
    p.MostraCodiceFornitoreArticolo = [this](const QString& c) { EditCodArtForn->setText(c); };
    p.EstensioneModificabile = [this] { return articolo_->EstensioneModificabile(); };
    articolo_->DecodificaCodArtForn = [this] { DecodificaCodArtForn(); };
    articolo_->PrezzoFornitore = [this](TFontePrezzoFornitore f, const TArticolo& a) { return prezzi_->Fonte(f, a); };

    sequenza_ = std::make_unique<TSequenzaInvio>(
        *this, TListeInvio{ListaOrigini, ListaDestinazioni, ListaDecodifica, ListaNuovoRecord, ListaEccezioni});
    TSequenzaInvio& q = *sequenza_;
    // The fields in entry order: name, column, fixed next control, whether
    // a failed link goes back to the code and whether kits are exploded.
    struct Voce {
        QWidget* campo;
        const char* nome;
        const char* colonna;
        QWidget* prossimo;
        bool articolo;
    };
    const Voce voci[] = {
        {EditCodiceArticolo, nullptr, "CODICEARTICOLO", EditEstensione, true},
        {EditEstensione, nullptr, "ESTENSIONECODICE", EditDescrizione, true},
        {EditDescrizione, nullptr, "DESCRIZIONE", EditUDM, false},
        {EditUDM, nullptr, "UDM", EditQuantita, false},
        {EditQuantita, nullptr, "QUANTITAINCIFRE", EditPrezzo, false},
        {EditPrezzo, nullptr, "PREZZOUNITARIO", EditSconto1, false},
        {EditSconto1, nullptr, "SCONTO", EditSconto2, false},
        {EditSconto2, nullptr, "SCONTO2", EditSconto3, false},
        {EditSconto3, nullptr, "SCONTO3", EditImporto, false},
        {EditImporto, nullptr, "IMPORTO", EditCodIva, false},
        {EditCodIva, nullptr, "CODIVA", ComboAgente, false},
        {ComboAgente, "EditAgente", "AGENTE", EditPercProvvigione, false},
        {EditPercProvvigione, nullptr, "PERCPROVVIGIONE", MemoNote, false},
    };
    for (const Voce& v : voci) {
        TCampoInvio c;
        c.Campo = v.campo;
        c.Nome = v.nome ? QString::fromLatin1(v.nome) : v.campo->objectName();
        c.Colonna = QString::fromLatin1(v.colonna);
        c.Prossimo = v.prossimo;
        c.RifocalizzaCodice = c.Distinta = v.articolo;
        c.Primo = v.campo == EditCodiceArticolo;
        q.Aggiungi(c);
    }
    q.Sospesa = [this] { return DecodificaSospesa || TestoSolaLettura; };
    q.MuoviFocus = [this](const QString& nome) {
        return ModuloDocumenti->ImpostaFocus(*this, nome, false, ListaOrigini, ListaDestinazioni);
    };
    q.DecodificaArticolo = [this] {
        return DecodificaRigaArticolo(EditCodiceArticolo->text(), EditEstensione->text());
    };
    q.FocusCodice = [this] { SettaFocusIniziale(); };
    q.NuovaRiga = [this] {
        if (Stato) Stato->CaricamentoRighe = true;
        NuovaRiga();
        if (Stato) Stato->CaricamentoRighe = false;
    };
    q.Uscita = [this](const TCampoInvio& c, const QString& ingresso) {
        plat::runGuarded([&] {
            if (c.Campo == EditEstensione) EditEstCodExit();
            else if (c.Campo == EditQuantita) EditQuantitaExit();
            else if (c.Campo == EditPrezzo || c.Campo == EditSconto1 || c.Campo == EditSconto2 || c.Campo == EditSconto3)
                EditPrezzoScontoExit(c.Colonna, ingresso);
            else if (c.Campo == EditImporto) CalcolaImportoRiga();
            else if (c.Campo == EditCodIva) EditCodIVAExit(ingresso);
        }, this);
    };

    TimerCodIVA = new TRitardoDecodifica([this] { DecodificaCodIva(); }, this);
    TimerInfo = new TRitardoDecodifica([this] { ArticoloCambiato(); }, this);
    TimerCodArtForn = new TRitardoDecodifica([this] { DecodificaCodArtForn(); }, this);
    auto protetto = [this](auto passo) {
        return [this, passo] {
            plat::runGuarded([&] { (this->*passo)(); }, this);
        };
    };
    connect(EditCodiceArticolo, &QLineEdit::textChanged, this, protetto(&TFrameDDTTestoEdit::EditCodiceArticoloChange));
    connect(EditEstensione, &QLineEdit::textChanged, this, protetto(&TFrameDDTTestoEdit::EditEstCodChange));
    connect(EditCodIva, &QLineEdit::textChanged, this, protetto(&TFrameDDTTestoEdit::EditCodIVAChange));
    connect(EditPercProvvigione, &QLineEdit::textChanged, this, protetto(&TFrameDDTTestoEdit::EditPercProvvigioneChange));
    connect(EditImporto, &QLineEdit::textChanged, this, protetto(&TFrameDDTTestoEdit::EditPercProvvigioneChange));
    connect(ComboAgente, &QComboBox::currentIndexChanged, this, protetto(&TFrameDDTTestoEdit::EditAgenteChange));
    connect(&righe_->TableTesto, &plat::Dataset::afterScroll, this, protetto(&TFrameDDTTestoEdit::EditNRigaChange));
    // The row's stored code, by which a linked article cannot be retyped.
    connect(&righe_->TableTesto, &plat::Dataset::rowChanged, this, [this] { ricordaCodiceMemorizzato(); });
    connect(&righe_->TableTesto, &plat::Dataset::dataReset, this, [this] { ricordaCodiceMemorizzato(); });
}

void TFrameDDTTestoEdit::DecodificaCodArtForn()
{
    if (prezzi_) prezzi_->DecodificaCodArtForn();
}

void TFrameDDTTestoEdit::EditEstCodExit()
{
    if (ListaDecodifica.contains(QStringLiteral("ESTENSIONECODICE"))) return;
    if (!DecodificaRigaArticolo(EditCodiceArticolo->text(), EditEstensione->text())) SettaFocusIniziale();
}

void TFrameDDTTestoEdit::EditQuantitaExit()
{
    plat::MemTable& t = righe_->TableTesto;
    if (t.isEmpty()) return;
    auto valore = [&t](const char* c) {
        const plat::Field* f = t.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString() : QString();
    };
    const QString codice = EditCodiceArticolo->text(), estensione = EditEstensione->text();
    const QString quantita = EditQuantita->text();
    const int decimali = decimaliRighe();
    const bool cliente = TipoCliForDoc != QLatin1String("F");
    const bool proposta = cliente && !(ListaDecodifica.contains(QStringLiteral("QUANTITAINCIFRE")));
    TArticolo a;
    if (proposta && !codice.isEmpty() && ModuloDocumenti->ModuloMagazzino) {
        a.Codice = codice;
        a.Estensione = estensione;
        ModuloDocumenti->ModuloMagazzino->PrezzoArticolo(CodiceClienteDoc, EditDataDoc->text(), valore("QUANTITAINCIFRE"),
                                                         valore("AGENTE"), a);
        double prezzo = 0;
        plat::strToFloat(valore("PREZZOUNITARIO"), prezzo);
        if (PropostaDaChiedere(a.PrezzoVendita, prezzo) &&
            plat::messageDlg(TestoPropostaPrezzo(valore("CODICEARTICOLO"), valore("ESTENSIONECODICE"), a.PrezzoVendita,
                                                 a.Sconto1, a.Sconto2, a.Sconto3, valore("QUANTITAINCIFRE"), decimali),
                             plat::MsgType::Warning, plat::mbYesNo, 0, this) == plat::mrYes) {
            if (!t.isEditing()) t.edit();
            t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(a.PrezzoVendita);
            t.fieldByName(QStringLiteral("SCONTO")).setValue(a.Sconto1);
            t.fieldByName(QStringLiteral("SCONTO2")).setValue(a.Sconto2);
            t.fieldByName(QStringLiteral("SCONTO3")).setValue(a.Sconto3);
        }
    }
    if (!quantita.isEmpty() && !codice.isEmpty()) {
        TTabXForm* ctx = Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        const QString est = QString(estensione).replace(QLatin1Char('\''), QStringLiteral("´"));
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT UNITADIVENDITA FROM ANAMAG WHERE CODICE = :CODICE AND "
                                         "COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                          {{QStringLiteral("CODICE"), QString(codice).replace(QLatin1Char('\''), QStringLiteral("´"))},
                           {QStringLiteral("ESTENSIONE"), est}});
        st.execQuery();
        const double unita = st.eof() || st.field(0).isNull() ? 0.0 : st.field(0).asFloat();
        st.close();
        const QString avviso = AvvisoUnitaVendita(quantita, unita);
        if (!avviso.isEmpty()) plat::messageDlg(avviso, plat::MsgType::Warning, plat::mbOK, 0, this);
    }
    // The free goods of the proposal belong to the gift rows, which hook in
    // through the article steps; the chain runs when the quantity changed.
    if (proposta && quantita != sequenza_->ValoreInIngresso(QStringLiteral("QUANTITAINCIFRE")) &&
        tabX(QStringLiteral("CateneLight")) != QLatin1String("1")) {
        sequenza_->RicordaValore(QStringLiteral("QUANTITAINCIFRE"), quantita);
        if (articolo_->AgganciaCatena && !codice.isEmpty()) articolo_->AgganciaCatena(a);
    }
    CalcolaImportoRiga();
}

void TFrameDDTTestoEdit::EditPrezzoScontoExit(const QString& colonna, const QString& ingresso)
{
    QLineEdit* e = colonna == QLatin1String("PREZZOUNITARIO") ? EditPrezzo
                   : colonna == QLatin1String("SCONTO")       ? EditSconto1
                   : colonna == QLatin1String("SCONTO2")      ? EditSconto2
                                                              : EditSconto3;
    const int d = decimaliRighe();
    const double ora = ValoreUscita(e->text(), d);
    if (ora != ValoreUscita(ingresso, d)) {
        sequenza_->RicordaValore(colonna, e->text());
        if (acceso(tabX(QStringLiteral("ForzaProvvigione"))) && TipoCliForDoc == QLatin1String("C")) ForzaProvvigione();
    }
    CalcolaImportoRiga();
}

void TFrameDDTTestoEdit::EditCodIVAExit(const QString& ingresso)
{
    if (EditCodIva->text() == ingresso) return;
    sequenza_->RicordaValore(QStringLiteral("CODIVA"), EditCodIva->text());
    LabelTotIvato->setText(kMemorizza);
    LabelTotDoc->setText(kMemorizza);
}

void TFrameDDTTestoEdit::EditCodIVAChange()
{
    if (DecodificaSospesa) return;
    StaticAliquota->clear();
    StaticDescrCodIVA->clear();
    if (TimerCodIVA) TimerCodIVA->Riavvia();
}

void TFrameDDTTestoEdit::EditCodiceArticoloChange()
{
    if (DecodificaSospesa || !righe_ || !articolo_) return;
    EditCodArtForn->clear();
    if (TimerCodArtForn) TimerCodArtForn->Ferma();
    if (!acceso(tabX(QStringLiteral("DisFreezeCodTestoDoc"), true))) {
        plat::MemTable& t = righe_->TableTesto;
        bool libero = EditCodiceArticolo->text().isEmpty() || t.state() == plat::Dataset::Insert;
        // A row being edited takes a new code when it had none stored, or
        // when its code was freed (F4).
        if (!libero && t.state() == plat::Dataset::Edit) libero = codiceMemorizzato_.isEmpty() || CodiceLiberato;
        AbilitaEditazioneArticolo(libero);
    }
    if (TimerCodArtForn) TimerCodArtForn->Riavvia();
    if (TimerInfo) TimerInfo->Riavvia();
}

void TFrameDDTTestoEdit::EditEstCodChange()
{
    if (DecodificaSospesa) return;
    EditCodArtForn->clear();
    if (TimerCodArtForn) TimerCodArtForn->Riavvia();
}

void TFrameDDTTestoEdit::EditAgenteChange()
{
    if (DecodificaSospesa || !righe_) return;
    plat::MemTable& t = righe_->TableTesto;
    if (!t.isEditing() || !articolo_->AgentiInRighe() || TipoCliForDoc != QLatin1String("C")) return;
    const plat::Field* p = t.findField(QStringLiteral("PERCPROVVIGIONE"));
    const QString perc = p && !p->isNull() ? p->asString() : QString();
    if (!perc.isEmpty() && perc != QLatin1String("0")) return;
    const plat::Field* a = t.findField(QStringLiteral("AGENTE"));
    const QString agente = a && !a->isNull() ? a->asString() : QString();
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    if (agente.isEmpty())
        st.setSql(QStringLiteral("SELECT PROVVIGIONE FROM AGENTI WHERE CODICE IS NULL"));
    else
        ImpostaIstruzione(st, QStringLiteral("SELECT PROVVIGIONE FROM AGENTI WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), agente}});
    st.execQuery();
    if (!st.eof()) t.fieldByName(QStringLiteral("PERCPROVVIGIONE")).setValue(st.field(0).v);
    st.close();
}

void TFrameDDTTestoEdit::EditPercProvvigioneChange()
{
    StaticProvvigione->clear();
    double importo = 0, perc = 0;
    if (EditPercProvvigione->text().isEmpty()) return;
    if (!plat::strToFloat(EditImporto->text().remove(QLatin1Char('.')), importo) ||
        !plat::strToFloat(EditPercProvvigione->text(), perc))
        return;
    StaticProvvigione->setText(FormattaNumeroFormato(QStringLiteral("#,##0.00"), importo / 100.0 * perc));
}

void TFrameDDTTestoEdit::ricordaCodiceMemorizzato()
{
    plat::MemTable& t = righe_->TableTesto;
    if (t.isEditing()) return;
    const plat::Field* f = t.isEmpty() ? nullptr : t.findField(QStringLiteral("CODICEARTICOLO"));
    codiceMemorizzato_ = f && !f->isNull() ? f->asString() : QString();
}

void TFrameDDTTestoEdit::EditNRigaChange()
{
    ricordaCodiceMemorizzato();
    if (DecodificaSospesa) return;
    CodiceLiberato = false;
}

void TFrameDDTTestoEdit::GridTestoColExit(const QString& colonna)
{
    if (TestoSolaLettura || !righe_ || righe_->TableTesto.isEmpty()) return;
    if (TSequenzaInvio::UscitaCollega(ListaDecodifica, colonna))
        DecodificaRigaArticolo(EditCodiceArticolo->text(), EditEstensione->text());
    if (colonna == QLatin1String("QUANTITAINCIFRE")) EditQuantitaExit();
    else if (colonna == QLatin1String("PREZZOUNITARIO") || colonna == QLatin1String("SCONTO") ||
             colonna == QLatin1String("SCONTO2") || colonna == QLatin1String("SCONTO3") ||
             colonna == QLatin1String("IMPORTO"))
        CalcolaImportoRiga();
    if (SecondoCodiceAbilitato && colonna == kSecondoCodice && sequenza_) sequenza_->Invio(EditCodice2Articolo);
}

void TFrameDDTTestoEdit::CheckRigheEliminate()
{
    const int n = ModuloDocumenti && !IdDDTCorrente.isEmpty()
                      ? ContaRigheEliminate((*ModuloDocumenti->SlotContesto)->IBDatabase1, LogRigheDDT(ModoCarico),
                                            IdDDTCorrente.toLongLong())
                      : 0;
    LabelRigheEliminate->setText(QString::number(std::max(n, 0)));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelRigheEliminateTitolo, LabelRigheEliminate, ButtonRigheEliminate})
        w->setVisible(n > 0);
}

void TFrameDDTTestoEdit::ButtonRigheEliminateClick()
{
    if (!ModuloDocumenti) return;
    TLogEliminazRigForm visore(this, ModuloDocumenti, ModoCarico ? 3 : 2, IdDDTCorrente);
    visore.showModal();
}

} // namespace warf
