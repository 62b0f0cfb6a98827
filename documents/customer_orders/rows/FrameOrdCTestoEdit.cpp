#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/ModelloRighe.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A button tagged 1 stays enabled while the rows are read-only.
const char* const kTag = "tag";
const QString kMemorizza = QStringLiteral("(Memorizza)");

bool acceso(const QString& v) { return v == QLatin1String("1"); }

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

} // namespace

TFrameOrdCTestoEdit::TFrameOrdCTestoEdit(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameOrdCTestoEdit"));
    SourceTesto = new plat::DataSource(nullptr, this);
    SourceTesto->setObjectName(QStringLiteral("SourceTesto"));
    vuota_.open();

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    // The order, its customer, the read-only reason and the order moves.
    auto* testata = new QHBoxLayout;
    EditDataDoc = new QLineEdit(this);
    EditDataDoc->setObjectName(QStringLiteral("EditDataDoc"));
    EditNDoc = new QLineEdit(this);
    EditNDoc->setObjectName(QStringLiteral("EditNDoc"));
    for (QLineEdit* e : {EditDataDoc, EditNDoc}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    }
    StaticRagSoc = etichetta(this, "StaticRagSoc");
    LabelSolaLettura = etichetta(this, "LabelSolaLettura");
    LabelSolaLettura->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelSolaLettura->hide();
    LabelElaborazione = etichetta(this, "LabelElaborazione");
    testata->addWidget(EditDataDoc);
    testata->addWidget(EditNDoc);
    testata->addWidget(StaticRagSoc, 1);
    testata->addWidget(LabelSolaLettura);
    testata->addWidget(LabelElaborazione);
    ButtonPrimo = pulsante(this, "ButtonPrimo", QStringLiteral("|<"), 1);
    ButtonPrecedente = pulsante(this, "ButtonPrecedente", QStringLiteral("<"), 1);
    ButtonSuccessivo = pulsante(this, "ButtonSuccessivo", QStringLiteral(">"), 1);
    ButtonUltimo = pulsante(this, "ButtonUltimo", QStringLiteral(">|"), 1);
    for (QPushButton* b : {ButtonPrimo, ButtonPrecedente, ButtonSuccessivo, ButtonUltimo}) testata->addWidget(b);
    principale->addLayout(testata);

    // The fields of the current row under their caption buttons.
    auto* campi = new QGridLayout;
    int colonna = 0;
    auto campo = [&](const char* nome, const char* bottone, const QString& titolo, const char* dato, bool numerico,
                     QPushButton*& b) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(SourceTesto);
        e->setDataField(QString::fromLatin1(dato));
        if (numerico) PuntoInVirgola(e);
        b = pulsante(this, bottone, titolo);
        b->setFocusPolicy(Qt::NoFocus);
        campi->addWidget(b, 0, colonna);
        campi->addWidget(e, 1, colonna++);
        campi_ << e;
        return e;
    };
    EditNRiga = new plat::DBEdit(this);
    EditNRiga->setObjectName(QStringLiteral("EditNRiga"));
    EditNRiga->setDataSource(SourceTesto);
    EditNRiga->setDataField(QStringLiteral("NRIGA"));
    EditNRiga->setReadOnly(true);
    EditNRiga->setFocusPolicy(Qt::NoFocus);
    campi->addWidget(new QLabel(QStringLiteral("N."), this), 0, colonna);
    campi->addWidget(EditNRiga, 1, colonna++);
    EditCodiceArticolo = campo("EditCodiceArticolo", "ButtonCodiceArticolo", QStringLiteral("&Codice Articolo"),
                               "CODICEARTICOLO", false, ButtonCodiceArticolo);
    EditEstCod = campo("EditEstCod", "ButtonEstCod", QStringLiteral("Est."), "ESTENSIONECODICE", false, ButtonEstCod);
    EditCodiceArticoloCliFor = campo("EditCodiceArticoloCliFor", "ButtonCodiceArticoloCliFor",
                                     QStringLiteral("C&odice Articolo 2"), "CODICEARTICOLOCLIFOR", false,
                                     ButtonCodiceArticoloCliFor);
    EditDescrizione = campo("EditDescrizione", "ButtonDescrizione", QStringLiteral("Descrizione"), "DESCRIZIONE", false,
                            ButtonDescrizione);
    EditUDM = campo("EditUDM", "ButtonUDM", QStringLiteral("UDM"), "UDM", false, ButtonUDM);
    EditQuantita = campo("EditQuantita", "ButtonQuantita", QStringLiteral("Quantità"), "QUANTITAINCIFRE", true,
                         ButtonQuantita);
    EditPrezzo = campo("EditPrezzo", "ButtonPrezzo", QStringLiteral("Prezzo"), "PREZZOUNITARIO", true, ButtonPrezzo);
    EditSconto1 = campo("EditSconto1", "ButtonSconto1", QStringLiteral("% Sc. 1"), "SCONTO", true, ButtonSconto1);
    EditSconto2 = campo("EditSconto2", "ButtonSconto2", QStringLiteral("% Sc. 2"), "SCONTO2", true, ButtonSconto2);
    EditSconto3 = campo("EditSconto3", "ButtonSconto3", QStringLiteral("% Sc. 3"), "SCONTO3", true, ButtonSconto3);
    EditImporto = campo("EditImporto", "ButtonImporto", QStringLiteral("Importo"), "IMPORTO", true, ButtonImporto);
    // The VAT code keeps a typed "." as it is.
    EditCodIVA = campo("EditCodIVA", "ButtonCodIVA", QStringLiteral("Cod.I&VA"), "CODIVA", false, ButtonCodIVA);
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('x'));
    EditDescrizione->setMinimumWidth(carattere * 30);
    EditDescrizione->setMaxLength(50);
    EditEstCod->setMaxLength(3);
    EditUDM->setMaxLength(4);
    EditCodiceArticolo->setMaxLength(20);
    campi->setColumnStretch(4, 4);
    for (plat::DBEdit* e : {EditEstCod, EditUDM}) e->setMaximumWidth(carattere * 7);
    StaticAliquota = etichetta(this, "StaticAliquota");
    StaticDescrCodIVA = etichetta(this, "StaticDescrCodIVA");
    campi->addWidget(StaticAliquota, 2, colonna - 1);
    campi->addWidget(StaticDescrCodIVA, 2, colonna);

    // Agent, commission and delivery date on the second line.
    auto* seconda = new QHBoxLayout;
    ButtonAgente = pulsante(this, "ButtonAgente", QStringLiteral("Agente"));
    ComboAgente = new plat::DBComboBox(this);
    ComboAgente->setObjectName(QStringLiteral("ComboAgente"));
    ComboAgente->setDataSource(SourceTesto);
    ComboAgente->setDataField(QStringLiteral("AGENTE"));
    ComboAgente->setMinimumWidth(carattere * 20);
    campi_ << ComboAgente;
    ComboCodiceAgente = new QComboBox(this);
    ComboCodiceAgente->setObjectName(QStringLiteral("ComboCodiceAgente"));
    ComboCodiceAgente->hide();
    EditAgente = new plat::DBEdit(this);
    EditAgente->setObjectName(QStringLiteral("EditAgente"));
    EditAgente->setDataSource(SourceTesto);
    EditAgente->setDataField(QStringLiteral("AGENTE"));
    EditAgente->hide();
    ButtonProvvigione = pulsante(this, "ButtonProvvigione", QStringLiteral("% Provv."));
    EditPercProvvigione = new plat::DBEdit(this);
    EditPercProvvigione->setObjectName(QStringLiteral("EditPercProvvigione"));
    EditPercProvvigione->setDataSource(SourceTesto);
    EditPercProvvigione->setDataField(QStringLiteral("PERCPROVVIGIONE"));
    EditPercProvvigione->setMaximumWidth(carattere * 8);
    PuntoInVirgola(EditPercProvvigione);
    StaticProvvigione = etichetta(this, "StaticProvvigione");
    ButtonDataConsegna = pulsante(this, "ButtonDataConsegna", QStringLiteral("Data consegna"));
    EditDataConsegna = new plat::DBEdit(this);
    EditDataConsegna->setObjectName(QStringLiteral("EditDataConsegna"));
    EditDataConsegna->setDataSource(SourceTesto);
    EditDataConsegna->setDataField(QStringLiteral("DATACONSEGNA"));
    EditDataConsegna->setMaximumWidth(carattere * 12);
    ButtonUDM2 = pulsante(this, "ButtonUDM2", QStringLiteral("UDM 2"));
    campi_ << EditPercProvvigione << EditDataConsegna;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonAgente, ComboAgente, ButtonProvvigione, EditPercProvvigione,
                                                      StaticProvvigione, ButtonDataConsegna, EditDataConsegna, ButtonUDM2})
        seconda->addWidget(w);
    seconda->addStretch();
    LabelNumeroPallet = etichetta(this, "LabelNumeroPallet");
    seconda->addWidget(LabelNumeroPallet);
    for (QPushButton* b : {ButtonAgente, ButtonProvvigione, ButtonDataConsegna}) b->setFocusPolicy(Qt::NoFocus);
    principale->addLayout(campi);
    principale->addLayout(seconda);

    // Notes, side buttons, information panel and totals.
    auto* sotto = new QHBoxLayout;
    auto* note = new QVBoxLayout;
    ButtonNote = pulsante(this, "ButtonNote", QStringLiteral("Note"));
    ButtonNote->setFocusPolicy(Qt::NoFocus);
    MemoNote = new plat::DBMemo(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setDataSource(SourceTesto);
    MemoNote->setDataField(QStringLiteral("NOTE"));
    MemoNote->setMaximumHeight(80);
    campi_ << MemoNote;
    note->addWidget(ButtonNote, 0, Qt::AlignLeft);
    note->addWidget(MemoNote);
    sotto->addLayout(note, 2);

    auto* pulsanti = new QGridLayout;
    ButtonListino = pulsante(this, "ButtonListino", QStringLiteral("&Listino"));
    ButtonAnaMag = pulsante(this, "ButtonAnaMag", QStringLiteral("Ana. Ma&g."), 1);
    ButtonFornAlt = pulsante(this, "ButtonFornAlt", QStringLiteral("&Fornitori art."));
    ButtonStoricoArt = pulsante(this, "ButtonStoricoArt", QStringLiteral("Storico art."));
    ButtonImportDaFile = pulsante(this, "ButtonImportDaFile", QStringLiteral("Im&port file"));
    ButtonImportDaFileHelp = pulsante(this, "ButtonImportDaFileHelp", QStringLiteral("?"), 1);
    ButtonExportFile = pulsante(this, "ButtonExportFile", QStringLiteral("E&xport file"), 1);
    ButtonApplicaSconto = pulsante(this, "ButtonApplicaSconto", QStringLiteral("Applica sconto"));
    ButtonOrdinaRighe = pulsante(this, "ButtonOrdinaRighe", QStringLiteral("Ordina righe"));
    ButtonRigheEliminate = pulsante(this, "ButtonRigheEliminate", QStringLiteral("Righe eliminate"), 1);
    ButtonUbicazioni = pulsante(this, "ButtonUbicazioni", QStringLiteral("Ubicazioni"));
    ButtonVykPhoto = pulsante(this, "ButtonVykPhoto", QStringLiteral("Foto"));
    ButtonVykPhoto->hide();
    ButtonChiudi = pulsante(this, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    const QList<QPushButton*> laterali{ButtonListino,     ButtonAnaMag,         ButtonFornAlt,       ButtonStoricoArt,
                                       ButtonImportDaFile, ButtonImportDaFileHelp, ButtonExportFile, ButtonApplicaSconto,
                                       ButtonOrdinaRighe, ButtonRigheEliminate, ButtonUbicazioni,    ButtonVykPhoto,
                                       ButtonChiudi};
    for (int i = 0; i < laterali.size(); ++i) pulsanti->addWidget(laterali[i], i / 5, i % 5);
    for (int i = 0; i < 6; ++i) {
        PersButton[i] = pulsante(this, "", QStringLiteral("..."));
        PersButton[i]->setObjectName(QStringLiteral("PersButton%1").arg(i + 1));
        pulsanti->addWidget(PersButton[i], 3, i % 5 + (i / 5) * 0);
    }
    sotto->addLayout(pulsanti, 3);

    PanelInfo = new QWidget(this);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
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
    LabelTotImp = totale(0, "StaticTotImp", "LabelTotImp", QStringLiteral("Tot. Imp.:"), StaticTotImp);
    LabelTotIvato = totale(1, "StaticTotIvato", "LabelTotIvato", QStringLiteral("Tot. Ivato:"), StaticTotIvato);
    LabelTotDoc = totale(2, "StaticTotDoc", "LabelTotDoc", QStringLiteral("Tot. Doc.:"), StaticTotDoc);
    LabelQtaTot = totale(3, "StaticQtaTot", "LabelQtaTot", QStringLiteral("Quantità totale doc.:"), StaticQtaTot);
    LabelSerTot = totale(4, "StaticSerTot", "LabelSerTot", QStringLiteral("Totale seriali:"), StaticSerTot);
    sotto->addLayout(totali, 1);
    principale->addLayout(sotto);

    // Caption buttons that only move the focus to their field.
    const std::pair<QPushButton*, QWidget*> fuochi[] = {
        {ButtonEstCod, EditEstCod},     {ButtonDescrizione, EditDescrizione}, {ButtonUDM, EditUDM},
        {ButtonQuantita, EditQuantita}, {ButtonPrezzo, EditPrezzo},           {ButtonSconto1, EditSconto1},
        {ButtonSconto2, EditSconto2},   {ButtonSconto3, EditSconto3},         {ButtonAgente, ComboAgente},
        {ButtonProvvigione, EditPercProvvigione}, {ButtonNote, MemoNote},
    };
    for (const auto& [b, w] : fuochi) {
        QWidget* destinazione = w;
        connect(b, &QPushButton::clicked, this, [destinazione] {
            if (destinazione->isVisible() && destinazione->isEnabled()) destinazione->setFocus();
        });
    }
    for (plat::DBEdit* e : {EditQuantita, EditPrezzo, EditSconto1, EditSconto2, EditSconto3})
        connect(e, &QLineEdit::editingFinished, this, plat::guarded([this, e] {
                    if (testo_ && testo_->Righe().TableTesto.isEditing() && e->isModified()) CalcolaImportoRiga();
                }, this));
}

TFrameOrdCTestoEdit::~TFrameOrdCTestoEdit()
{
    sequenza_.reset();
    for (QWidget* w : campi_) w->disconnect(this);
    SourceTesto->setDataSet(nullptr);
    if (modello_) modello_->setDataset(nullptr);
}

QString TFrameOrdCTestoEdit::tabX(const QString& nome, bool perUtente) const
{
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

void TFrameOrdCTestoEdit::Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato)
{
    SolaLettura = CatenaInCorso = CodiceLiberato = false;
    testo_ = std::make_unique<TTestoOrdC>(db, tr, stato, [this](const QString& n) { return tabX(n); });
    testo_->Genitore = this;
    if (ModuloDocumenti && ModuloDocumenti->ModuloMagazzino) {
        const TDataModuleWarf* m = ModuloDocumenti->ModuloMagazzino;
        QDate inizio;
        if (!plat::strToDate(m->DataIniArrotondTestoDoc.trimmed(), inizio)) inizio = QDate();
        testo_->Decimali = {m->Decimali, m->DecimaliImportiTot, inizio};
    }
    TRigheDocumento& righe = testo_->Righe();
    righe.PrimaDiEliminare = [this] { ConteggiaEliminazione(false); };
    testo_->Prepara();
    SourceTesto->setDataSet(&righe.TableTesto);
    modello_ = new TModelloRighe(&righe.TableTesto, righe.Impostazioni().Colonne, this);
    modello_->Ricalcola = [this](const QString&) { CalcolaImportoRiga(); };
    FormattaVisualizzazioneCampi();

    // The Enter sequence of the order rows and the article steps.
    CampiOrigine.clear();
    CampiDestinazione.clear();
    CampiDecodifica.clear();
    CampiNuovoRecord.clear();
    CampiEccezioni.clear();
    if (ModuloDocumenti) {
        ModuloDocumenti->CaricaListeFocus(QStringLiteral("ORDC"), CampiOrigine, CampiDestinazione, CampiDecodifica,
                                          CampiNuovoRecord, &CampiEccezioni);
        preparaArticolo();
        preparaSequenza();
    }

    // The first six phrases on the phrase buttons; the agents with an empty first item.
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    CodiciFrasi.clear();
    st.setSql(QStringLiteral("SELECT CODICE, TITOLO FROM FRASI ORDER BY CODICE"));
    int i = 0;
    for (st.execQuery(); !st.eof() && i < 6; st.next(), ++i) {
        CodiciFrasi << st.fieldByName(QStringLiteral("CODICE")).asString();
        PersButton[i]->setText(st.fieldByName(QStringLiteral("TITOLO")).asString());
    }
    for (; i < 6; ++i) PersButton[i]->setText(QStringLiteral("..."));
    st.close();
    QStringList descrizioni{QString()}, codici{QString()};
    st.setSql(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM AGENTI ORDER BY DESCRIZIONE"));
    for (st.execQuery(); !st.eof(); st.next()) {
        codici << st.field(0).asString();
        descrizioni << st.field(1).asString();
    }
    st.close();
    ComboAgente->clear();
    ComboCodiceAgente->clear();
    ComboAgente->addItems(descrizioni);
    ComboCodiceAgente->addItems(codici);
    ComboAgente->setCodes(codici);
    ComboAgente->refresh();

    // Company switches.
    TagBrivonAbilitato = acceso(tabX(QStringLiteral("AbilitaTagBrivon")));
    const bool codiceLungo =
        acceso(tabX(QStringLiteral("TipoLavorazioni"))) && tabX(QStringLiteral("TipoArtDistLav")) == QLatin1String("A");
    EditCodiceArticolo->setMaxLength(codiceLungo ? 30 : 20);
    if (acceso(tabX(QStringLiteral("ArticoloMaiuscoloTestoDoc")))) {
        EditCodiceArticolo->setValidator(new Maiuscolo(EditCodiceArticolo));
        EditEstCod->setValidator(new Maiuscolo(EditEstCod));
    }
    if (acceso(tabX(QStringLiteral("NotePiccoleTestoDoc"), true))) MemoNote->setFixedSize(293, 47);
    ButtonVykPhoto->setVisible(acceso(tabX(QStringLiteral("AbilitaVykScanPhoto"))));

    // The pallet count follows the quantity 400 ms after its last change.
    TimerNumeroPallet = new TRitardoDecodifica(plat::guarded([this] { AggiornaNumeroPallet(); }, this), this);
    connect(EditQuantita, &QLineEdit::textChanged, this, [this] {
        TimerNumeroPallet->Ferma();
        if (!TagBrivonAbilitato) return;
        LabelNumeroPallet->clear();
        TimerNumeroPallet->Riavvia();
    });
}

void TFrameOrdCTestoEdit::AggiornaNumeroPallet()
{
    LabelNumeroPallet->clear();
    if (!TagBrivonAbilitato || !testo_) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    const plat::Field* codice = t.findField(QStringLiteral("CODICEARTICOLO"));
    if (t.isEmpty() && !t.isEditing()) return;
    if (!codice || codice->isNull() || codice->asString().isEmpty()) return;
    const plat::Field* est = t.findField(QStringLiteral("ESTENSIONECODICE"));
    const QString estensione = est && !est->isNull() ? est->asString() : QString();
    plat::Database& db = *testo_->Righe().Database();
    plat::Transaction& tr = *testo_->Righe().Transazione();
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :EST"),
                      {{QStringLiteral("CODICE"), codice->asString()}, {QStringLiteral("EST"), estensione}});
    st.execQuery();
    const QString note = st.eof() ? QString() : st.field(0).asString();
    st.close();
    LabelNumeroPallet->setText(TestoNumeroPallet(note, EditQuantita->text()));
}

void TFrameOrdCTestoEdit::preparaArticolo()
{
    TTestoOrdC& t = *testo_;
    articolo_ = std::make_unique<TArticoloRiga>(
        t.Righe(), *ModuloDocumenti,
        TStatoArticoloRiga{TipoCliFor, t.CodiceCliente, t.CodIvaForzato, t.AgenteTestata, PrimoCodIva,
                           t.Descrizione2NeiDoc, SecondoCodiceAbilitato, CodiceLiberato, UltimoCodice,
                           PrioritaPrezzoFornitore},
        false);
    TArticoloRiga& a = *articolo_;
    a.DataDocumento = [this] { return EditDataDoc->text(); };
    a.CampiArticoloBloccati = [this] { return EditCodiceArticolo->readOnlySetting(); };
    a.EstensioneModificabile = [this] {
        const plat::Field* f = testo_->Righe().TableTesto.findField(QStringLiteral("ESTENSIONECODICE"));
        return !EditEstCod->readOnlySetting() && !(f && f->readOnly);
    };
    a.TestoCodice = [this] { return EditCodiceArticolo->text(); };
    a.CodiceArticoloFornitore = [] { return QString(); };
    // Order rows always carry agents.
    a.AgentiInRighe = [] { return true; };
    a.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    // The notes carried into rows: with the tag switch only the tagged text.
    a.TestoNoteArticolo = [this](const TArticolo& art, int) {
        return TArticoloRiga::NoteDaRiportare(art.Note, acceso(tabX(QStringLiteral("AbilitaTagRiportoNoteArt"))));
    };
    a.FocusCodice = [this] { SettaFocusIniziale(); };
    a.FocusQuantita = [this] {
        if (EditQuantita->isVisible() && EditQuantita->isEnabled()) EditQuantita->setFocus();
    };
    a.MostraCampiArticolo = [this](bool abilita) {
        for (plat::DBEdit* e : {EditCodiceArticolo, EditEstCod, EditCodiceArticoloCliFor}) {
            e->setReadOnly(!abilita);
            e->setFocusPolicy(abilita ? Qt::StrongFocus : Qt::NoFocus);
            e->setBackgroundRole(abilita ? QPalette::Base : QPalette::Window);
        }
        ButtonCodiceArticolo->setText(abilita ? QStringLiteral("&Codice Articolo") : QStringLiteral("Codice Articolo"));
    };
}

void TFrameOrdCTestoEdit::preparaSequenza()
{
    sequenza_ = std::make_unique<TSequenzaInvio>(
        *this, TListeInvio{CampiOrigine, CampiDestinazione, CampiDecodifica, CampiNuovoRecord, CampiEccezioni});
    TSequenzaInvio& q = *sequenza_;
    // The fields in entry order: the name the sequence knows, the column,
    // the fallback when the sequence names no target, and whether a failed
    // link goes back to the code and kits are looked for.
    struct Voce {
        QWidget* campo;
        const char* nome;
        const char* colonna;
        QWidget* prossimo;
        bool articolo;
    };
    const Voce voci[] = {
        {EditCodiceArticolo, nullptr, "CODICEARTICOLO", EditEstCod, true},
        {EditEstCod, nullptr, "ESTENSIONECODICE", EditDescrizione, true},
        {EditCodiceArticoloCliFor, nullptr, "CODICEARTICOLOCLIFOR", EditDescrizione, false},
        {EditDescrizione, nullptr, "DESCRIZIONE", EditUDM, false},
        {EditUDM, nullptr, "UDM", EditQuantita, false},
        {EditQuantita, nullptr, "QUANTITAINCIFRE", EditPrezzo, false},
        {EditPrezzo, nullptr, "PREZZOUNITARIO", EditSconto1, false},
        {EditSconto1, nullptr, "SCONTO", EditSconto2, false},
        {EditSconto2, nullptr, "SCONTO2", EditSconto3, false},
        {EditSconto3, nullptr, "SCONTO3", EditImporto, false},
        {EditImporto, nullptr, "IMPORTO", EditCodIVA, false},
        {EditCodIVA, nullptr, "CODIVA", EditDataConsegna, false},
        {EditDataConsegna, nullptr, "DATACONSEGNA", ComboAgente, false},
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
    q.Sospesa = [this] { return SolaLettura || !testo_ || testo_->RigheTrattenute; };
    q.MuoviFocus = [this](const QString& nome) {
        return ModuloDocumenti->ImpostaFocus(*this, nome, false, CampiOrigine, CampiDestinazione);
    };
    q.DecodificaArticolo = [this] { return AgganciaArticolo(); };
    q.FocusCodice = [this] { SettaFocusIniziale(); };
    q.NuovaRiga = [this] { NuovaRiga(); };
    q.Uscita = [this](const TCampoInvio& c, const QString& ingresso) {
        plat::runGuarded([&] {
            if (c.Campo == EditEstCod)
                EditEstCodExit();
            else if (c.Campo == EditImporto)
                CalcolaImportoRiga();
            else if (c.Campo == EditCodIVA && EditCodIVA->text() != ingresso) {
                LabelTotIvato->setText(kMemorizza);
                LabelTotDoc->setText(kMemorizza);
            }
        }, this);
    };
    connect(&testo_->Righe().TableTesto, &plat::Dataset::afterScroll, this, [this] { EditNRigaChange(); });
}

bool TFrameOrdCTestoEdit::AgganciaArticolo()
{
    if (!articolo_) return false;
    UltimoCodice = EditCodiceArticolo->text();
    return articolo_->DecodificaRigaArticolo(EditCodiceArticolo->text(), EditEstCod->text());
}

void TFrameOrdCTestoEdit::EditEstCodExit()
{
    if (CampiDecodifica.contains(QStringLiteral("ESTENSIONECODICE"))) return;
    if (!AgganciaArticolo()) SettaFocusIniziale();
}

void TFrameOrdCTestoEdit::FormattaVisualizzazioneCampi()
{
    if (!testo_) return;
    const int d = testo_->Decimali.Decimali;
    const QString prezzi = QStringLiteral("#,##0") + (d > 0 ? QLatin1Char('.') + QString(d, QLatin1Char('0')) : QString());
    auto formato = [this](const char* colonna, const QString& f) {
        if (plat::Field* c = testo_->Righe().TableTesto.findField(QString::fromLatin1(colonna)))
            c->displayText = [f](const plat::Value& v) { return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat()); };
    };
    for (const char* c : {"PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO"}) formato(c, prezzi);
    formato("PERCPROVVIGIONE", QStringLiteral("#,##0.00"));
}

plat::MemTable& TFrameOrdCTestoEdit::Righe() { return testo_ ? testo_->Righe().TableTesto : vuota_; }

void TFrameOrdCTestoEdit::mostraTestata()
{
    const TTestataOrdC& t = testo_->Testata;
    EditDataDoc->setText(t.DataDocumento.isValid() ? plat::dateToStr(t.DataDocumento) : QString());
    EditNDoc->setText(t.NDocumento);
    QString r = t.RagSoc;
    StaticRagSoc->setText(r.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void TFrameOrdCTestoEdit::mostraImponibile() { LabelTotImp->setText(plat::floatToStr(testo_->TotaleImponibile)); }

void TFrameOrdCTestoEdit::segnaDaMemorizzare()
{
    for (QLabel* l : {LabelTotIvato, LabelTotDoc, LabelQtaTot, LabelSerTot}) l->setText(kMemorizza);
}

void TFrameOrdCTestoEdit::dopoCaricamento(bool caricate)
{
    mostraTestata();
    if (!caricate) {
        // The stored rows were withheld: nothing shows and nothing may be typed.
        for (QLabel* l : {LabelTotImp, LabelTotIvato, LabelTotDoc, LabelQtaTot, LabelSerTot}) l->clear();
        ControlliSolaLettura(false);
        if (modello_) modello_->SetSolaLettura(true);
        return;
    }
    PrimoCodIva = testo_->CodIvaDocumento.toInt();
    mostraImponibile();
    mostraTotali();
}

void TFrameOrdCTestoEdit::Carica(const QString& id)
{
    if (!testo_) return;
    FormattaVisualizzazioneCampi();
    const bool caricate = testo_->CaricaTesto(id);
    LabelElaborazione->clear();
    dopoCaricamento(caricate);
}

void TFrameOrdCTestoEdit::CaricaTestoOrdinato(const QString& id, int tipoOrdinamento)
{
    if (!testo_) return;
    FormattaVisualizzazioneCampi();
    dopoCaricamento(testo_->CaricaTestoOrdinato(id, tipoOrdinamento));
}

bool TFrameOrdCTestoEdit::Memorizza(const QString& id)
{
    if (!testo_) return false;
    if (!testo_->Memorizza(id)) return false;
    mostraTotali();
    return true;
}

void TFrameOrdCTestoEdit::RicalcolaTotaleIvato(const QString& id)
{
    if (!testo_) return;
    testo_->RicalcolaTotaleIvato(id);
    mostraTotali();
}

void TFrameOrdCTestoEdit::mostraTotali()
{
    const TTotaliRighe& t = testo_->Totali;
    const int d = testo_->DecimaliImporti();
    LabelTotIvato->setText(plat::floatToStr(Arrotonda(d, t.Totali.TotaleIvato)));
    LabelTotDoc->setText(plat::floatToStr(Arrotonda(d, t.Totali.TotaleDocumento)));
    LabelQtaTot->setText(plat::floatToStr(Arrotonda(testo_->Decimali.Decimali, t.Totali.Quantita)));
    LabelSerTot->setText(QString::number(t.Seriali));
}

void TFrameOrdCTestoEdit::CalcolaImportoRiga()
{
    if (!testo_) return;
    const QString prima = LabelTotImp->text();
    testo_->CalcolaImportoRiga();
    mostraImponibile();
    if (LabelTotImp->text() != prima) segnaDaMemorizzare();
}

void TFrameOrdCTestoEdit::ConteggiaEliminazione(bool tutte)
{
    if (!testo_) return;
    testo_->ConteggiaEliminazione(tutte);
    mostraImponibile();
    segnaDaMemorizzare();
}

void TFrameOrdCTestoEdit::NuovaRiga()
{
    if (testo_ && !testo_->RigheTrattenute) testo_->Righe().NuovaRiga();
}

void TFrameOrdCTestoEdit::InserimentoRiga()
{
    if (testo_ && !testo_->RigheTrattenute) testo_->Righe().InserimentoRiga();
}

void TFrameOrdCTestoEdit::EliminaRigaCorrente()
{
    if (testo_ && !testo_->RigheTrattenute) testo_->Righe().EliminaRigaCorrente();
}

void TFrameOrdCTestoEdit::ImpostaSolaLettura(bool solaLettura, const QString& motivo)
{
    SolaLettura = solaLettura || (testo_ && testo_->RigheTrattenute);
    LabelSolaLettura->setText(motivo);
    LabelSolaLettura->setVisible(!motivo.isEmpty());
    ControlliSolaLettura(!SolaLettura);
    if (modello_) modello_->SetSolaLettura(SolaLettura);
}

void TFrameOrdCTestoEdit::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonListino, ButtonAnaMag, ButtonFornAlt, ButtonStoricoArt, ButtonImportDaFile,
                           ButtonExportFile, ButtonChiudi, ButtonCodiceArticolo, ButtonCodiceArticoloCliFor, ButtonCodIVA})
        b->setEnabled(abilita);
}

void TFrameOrdCTestoEdit::ControlliSolaLettura(bool abilita)
{
    for (QWidget* w : campi_) w->setEnabled(abilita);
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->property(kTag).toInt() != 1) b->setEnabled(abilita);
}

void TFrameOrdCTestoEdit::PersonalizzaGriglia(QTableView& griglia)
{
    if (!modello_) return;
    modello_->ApplicaColonne();
    if (acceso(tabX(QStringLiteral("DicitureSpecialiTestoOrdC")))) {
        plat::MemTable& t = testo_->Righe().TableTesto;
        if (plat::Field* f = t.findField(QStringLiteral("UBICAZIONE"))) f->displayLabel = QStringLiteral("RIF_ORD_CLI");
        if (plat::Field* f = t.findField(QStringLiteral("CODICECARTONE"))) f->displayLabel = QStringLiteral("QUANTITAxCARTONE");
    }
    modello_->SetSolaLettura(SolaLettura);
    if (griglia.model() != modello_) griglia.setModel(modello_);
    if (!prezziNascosti_) return;
    for (const QString& c : ColonnePrezzi()) {
        const int col = modello_->columnOfField(c);
        if (col >= 0) griglia.setColumnHidden(col, true);
    }
}

void TFrameOrdCTestoEdit::DisabilitaPrezzi()
{
    prezziNascosti_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{EditPrezzo, EditSconto1, EditSconto2, EditSconto3, EditImporto,
                                                      ButtonPrezzo, ButtonSconto1, ButtonSconto2, ButtonSconto3,
                                                      ButtonImporto, ButtonListino, ButtonApplicaSconto})
        w->hide();
}

void TFrameOrdCTestoEdit::SettaFocusIniziale()
{
    if (EditCodiceArticolo->isVisible() && EditCodiceArticolo->isEnabled()) EditCodiceArticolo->setFocus();
}

void TFrameOrdCTestoEdit::LiberaMemoria()
{
    CampiOrigine.clear();
    CampiDestinazione.clear();
    CampiDecodifica.clear();
    CampiNuovoRecord.clear();
    CampiEccezioni.clear();
    CodiciFrasi.clear();
    if (testo_) testo_->Righe().Svuota();
}

} // namespace warf
