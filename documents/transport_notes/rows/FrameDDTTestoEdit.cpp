/*
 * Shows and edits the rows of one transport note, in single fields and in a grid, both bound to
 * the same in-memory table. The constructor builds the widgets; Inizializza creates the table, the
 * article helper and the entry sequence, and binds them. CaricaTesto reads the header, then the
 * customer or supplier, then the rows, and Memorizza stores the rows and takes the taxable total
 * afresh. Field and grid edits meet in CalcolaImportoRiga, which keeps the shown total current.
 * DecodificaSospesa silences the field handlers while a note is loading or the frame is being
 * destroyed.
 */
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "documents/core/editor/Aiutante.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QValidator>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/FrameTestoDocumento.h"
#include "documents/core/rows/RicaricaRighe.h"
#include "documents/core/rows/TestoDocumento.h"
#include "documents/transport_notes/rows/DistintaDDT.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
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

// The same column is bound to a field, hidden or locked in the grid, and written as null on
// saving, so these places must use one name.
const QString kSecondoCodice = QStringLiteral("CODICEARTICOLOCLIFOR");

// Only the exact text "1" turns a setting on. An empty value counts as off, which is also what
// tabX gives without a ModuloDocumenti.
bool acceso(const QString& v) { return v == QLatin1String("1"); }

} // namespace

TFrameDDTTestoEdit::TFrameDDTTestoEdit(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameDDTTestoEdit"));
    // The source starts without a table, because the rows are not created until Inizializza. The
    // fields can already be bound to it by column name and come alive when the table is set.
    SourceTesto = new plat::DataSource(nullptr, this);
    SourceTesto->setObjectName(QStringLiteral("SourceTesto"));

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    // Note, counterparty and read-only reason.
    auto* testata = new QHBoxLayout;
    EditDataDoc = CasellaLettura(this, "EditDataDoc");
    EditNDoc = CasellaLettura(this, "EditNDoc");
    StaticRagSoc = EtichettaRiga(this, "StaticRagSoc");
    LabelValuta = EtichettaRiga(this, "LabelValuta");
    LabelSolaLettura = EtichettaSolaLettura(this);
    testata->addWidget(EditDataDoc);
    testata->addWidget(EditNDoc);
    testata->addWidget(StaticRagSoc, 1);
    testata->addWidget(LabelValuta);
    testata->addWidget(LabelSolaLettura);
    // Progress of the long commands on the rows.
    LabelElaborazione = EtichettaRiga(this, "LabelElaborazione");
    testata->addWidget(LabelElaborazione);
    // The rows of the note kept in the deleted-rows log, shown once there are any.
    LabelRigheEliminateTitolo = EtichettaRiga(this, "LabelRigheEliminateTitolo", QStringLiteral("Tot righe eliminate:"));
    LabelRigheEliminate = EtichettaRiga(this, "LabelRigheEliminate");
    ButtonRigheEliminate = PulsanteRiga(this, "ButtonRigheEliminate", QStringLiteral("Righe eliminate"), 1);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelRigheEliminateTitolo, LabelRigheEliminate, ButtonRigheEliminate}) {
        w->hide();
        testata->addWidget(w);
    }
    const TSpostamentiRiga spostamenti = CreaSpostamentiRiga(this, testata);
    ButtonPrimo = spostamenti.Primo, ButtonPrecedente = spostamenti.Precedente;
    ButtonSuccessivo = spostamenti.Successivo, ButtonUltimo = spostamenti.Ultimo;
    principale->addLayout(testata);

    // The fields of the current row.
    auto* campi = new QGridLayout;
    int colonna = 0;
    // A caption that is a button only takes the user to its field.
    auto didascalia = [this](const char* nome, const QString& titolo, QWidget* campo) {
        // The button takes no focus itself, so the focus goes straight from the previous field to
        // the captioned one. The field is the connection's context object, so the connection ends
        // when the field is destroyed.
        auto* b = new QPushButton(titolo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 0px;"));
        connect(b, &QPushButton::clicked, campo, [campo] { campo->setFocus(Qt::MouseFocusReason); });
        return b;
    };
    auto campo = [&](const char* nome, const QString& titolo, const QString& dato, bool numerico = false,
                     const char* pulsante = nullptr) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(SourceTesto);
        e->setDataField(dato);
        if (numerico) PuntoInVirgola(e);
        if (pulsante) {
            campi->addWidget(didascalia(pulsante, titolo, e), 0, colonna);
        } else {
            auto* etichetta = new QLabel(titolo, this);
            // The label's name is the field's with the first four letters replaced:
            // EditCodice2Articolo gives LabelCodice2Articolo. The code that hides the second
            // code's caption finds it by that name, so a renamed field would lose the link.
            etichetta->setObjectName(QStringLiteral("Label") + QString::fromLatin1(nome).mid(4));
            etichetta->setBuddy(e);
            campi->addWidget(etichetta, 0, colonna);
        }
        campi->addWidget(e, 1, colonna++);
        campi_ << e;
        return e;
    };
    // The order of these calls fixes the grid columns: the article code is 0, the description 3,
    // the amount 10 and the VAT code 11. The fixed column numbers further down depend on it, so a
    // field inserted here moves them all.
    EditCodiceArticolo = campo("EditCodiceArticolo", QStringLiteral("Codice Articolo"), QStringLiteral("CODICEARTICOLO"));
    EditEstensione = campo("EditEstensione", QStringLiteral("Est."), QStringLiteral("ESTENSIONECODICE"), false,
                           "ButtonEstCod");
    EditCodice2Articolo = campo("EditCodice2Articolo", QStringLiteral("Codice Articolo 2"), kSecondoCodice);
    EditDescrizione = campo("EditDescrizione", QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), false,
                            "ButtonDescrizione");
    EditUDM = campo("EditUDM", QStringLiteral("UDM"), QStringLiteral("UDM"), false, "ButtonUDM");
    EditQuantita =
        campo("EditQuantita", QStringLiteral("Quantità"), QStringLiteral("QUANTITAINCIFRE"), true, "ButtonQuantita");
    EditPrezzo = campo("EditPrezzo", QStringLiteral("Prezzo"), QStringLiteral("PREZZOUNITARIO"), true, "ButtonPrezzo");
    EditSconto1 = campo("EditSconto1", QStringLiteral("% Sc. 1"), QStringLiteral("SCONTO"), true, "ButtonSconto1");
    EditSconto2 = campo("EditSconto2", QStringLiteral("% Sc. 2"), QStringLiteral("SCONTO2"), true, "ButtonSconto2");
    EditSconto3 = campo("EditSconto3", QStringLiteral("% Sc. 3"), QStringLiteral("SCONTO3"), true, "ButtonSconto3");
    EditImporto = campo("EditImporto", QStringLiteral("Importo"), QStringLiteral("IMPORTO"), true);
    EditCodIva = campo("EditCodIva", QStringLiteral("Cod. IVA"), QStringLiteral("CODIVA"), true);
    // The description takes the room the short codes leave.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('x'));
    EditDescrizione->setMinimumWidth(carattere * 28);
    // Column 3 is the description, the fourth field created above.
    campi->setColumnStretch(3, 4);
    for (plat::DBEdit* e : {EditEstensione, EditUDM}) e->setMaximumWidth(carattere * 7);
    ComboAgente = CreaAgenteRiga(this, SourceTesto, ComboCodiceAgente);
    // The agent is a combo box and not a DBEdit, so the steps of campo are repeated by hand:
    // caption, widget, column advance and entry in campi_. It takes column 12.
    campi->addWidget(didascalia("ButtonAgente", QStringLiteral("Agente"), ComboAgente), 0, colonna);
    campi->addWidget(ComboAgente, 1, colonna++);
    campi_ << ComboAgente;
    EditPercProvvigione = campo("EditPercProvvigione", QStringLiteral("% Provv."), QStringLiteral("PERCPROVVIGIONE"), true,
                                "ButtonProvvigione");
    EditPercProvvigione->setMaximumWidth(carattere * 8);
    StaticProvvigione = EtichettaRiga(this, "StaticProvvigione");
    // The commission field has just taken column 13 and moved colonna to 14, so colonna - 1 puts
    // this text under it.
    campi->addWidget(StaticProvvigione, 2, colonna - 1);
    StaticAliquota = EtichettaRiga(this, "StaticAliquota");
    StaticDescrCodIVA = EtichettaRiga(this, "StaticDescrCodIVA");
    // Column 11 is the VAT code, so the rate stands right below it; the code's description runs on
    // under the agent in column 12.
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
    MemoNote = CreaNoteRiga(this, SourceTesto);
    campi_ << MemoNote;
    auto* note = new QVBoxLayout;
    note->addWidget(didascalia("ButtonNote", QStringLiteral("Note"), MemoNote));
    note->addWidget(MemoNote);
    sotto->addLayout(note, 2);

    auto* pulsanti = new QGridLayout;
    ButtonCodiceArticolo = PulsanteRiga(this, "ButtonCodiceArticolo", QStringLiteral("Codice Articolo"));
    ButtonCodice2Articolo = PulsanteRiga(this, "ButtonCodice2Articolo", QStringLiteral("Codice Articolo 2"));
    ButtonCodIVA = PulsanteRiga(this, "ButtonCodIVA", QStringLiteral("Cod. IVA"));
    ButtonOrdini = PulsanteRiga(this, "ButtonOrdini", QStringLiteral("Ordini"));
    ButtonListino = PulsanteRiga(this, "ButtonListino", QStringLiteral("Listino"));
    ButtonAnaMag = PulsanteRiga(this, "ButtonAnaMag", QStringLiteral("Anagrafica"));
    ButtonFornAlt = PulsanteRiga(this, "ButtonFornAlt", QStringLiteral("Forn. Alt."));
    ButtonStoricoArt = PulsanteRiga(this, "ButtonStoricoArt", QStringLiteral("Storico"));
    ButtonImportDaFile = PulsanteRiga(this, "ButtonImportDaFile", QStringLiteral("Im&port file"));
    ButtonImportHelp = PulsanteRiga(this, "ButtonImportHelp", QStringLiteral("?"), 1);
    ButtonExportFile = PulsanteRiga(this, "ButtonExportFile", QStringLiteral("E&xport file"), 1);
    ButtonApplicaSconto = PulsanteRiga(this, "ButtonApplicaSconto", QStringLiteral("Applica sconto"));
    ButtonOrdinaRighe = PulsanteRiga(this, "ButtonOrdinaRighe", QStringLiteral("Ordina righe"));
    ButtonChiudiLavorazioni = PulsanteRiga(this, "ButtonChiudiLavorazioni", QStringLiteral("Chiudi lavorazioni"));
    ButtonChiudiLavorazioni->hide();
    ButtonSerialeNote = PulsanteRiga(this, "ButtonSerialeNote", QStringLiteral("...SER"));
    ButtonCodiceArticolo2 = PulsanteRiga(this, "ButtonCodiceArticolo2", QStringLiteral("...ART"));
    ButtonCodiceArticolo3 = PulsanteRiga(this, "ButtonCodiceArticolo3", QStringLiteral("...FIN"));
    ButtonCodiceArticolo4 = PulsanteRiga(this, "ButtonCodiceArticolo4", QStringLiteral("...LAV"));
    ButtonImporto = PulsanteRiga(this, "ButtonImporto", QStringLiteral("Importo"));
    ButtonUDM2 = PulsanteRiga(this, "ButtonUDM2", QStringLiteral("UDM 2"));
    ButtonVykPhoto = PulsanteRiga(this, "ButtonVykPhoto", QStringLiteral("VykPhoto"));
    ButtonCodArtForn = PulsanteRiga(this, "ButtonCodArtForn", QStringLiteral("Cod. Art. Forn."));
    EditCodArtForn = new QLineEdit(this);
    EditCodArtForn->setObjectName(QStringLiteral("EditCodArtForn"));
    ButtonChiudi = PulsanteRiga(this, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    const QList<QWidget*> elenco{ButtonCodiceArticolo, ButtonCodice2Articolo, ButtonCodIVA,        ButtonOrdini,
                                 ButtonListino,        ButtonAnaMag,          ButtonFornAlt,       ButtonStoricoArt,
                                 ButtonImportDaFile,   ButtonImportHelp,      ButtonExportFile,    ButtonApplicaSconto,
                                 ButtonOrdinaRighe,    ButtonChiudiLavorazioni, ButtonSerialeNote, ButtonCodiceArticolo2,
                                 ButtonCodiceArticolo3, ButtonCodiceArticolo4, ButtonCodArtForn,   EditCodArtForn,
                                 ButtonImporto,        ButtonUDM2,            ButtonVykPhoto,      ButtonChiudi};
    for (int i = 0; i < elenco.size(); ++i) pulsanti->addWidget(elenco[i], i / 7, i % 7);
    CreaPulsantiFrasi(this, PersButton,
                      [&](QPushButton* b, int i) { pulsanti->addWidget(b, int(elenco.size() + 6) / 7, i); });
    sotto->addLayout(pulsanti, 3);

    PanelInfo = new QWidget(this);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    auto* info = new QVBoxLayout(PanelInfo);
    LabelInfoOrdinatoCli = EtichettaRiga(PanelInfo, "LabelInfoOrdinatoCli", QStringLiteral("Ordinato cli"));
    LabelInfoUltimoPrezzo = EtichettaRiga(PanelInfo, "LabelInfoUltimoPrezzo", QStringLiteral("Ultimo prezzo"));
    LabelInfoUltimaData = EtichettaRiga(PanelInfo, "LabelInfoUltimaData", QStringLiteral("Ultima data"));
    LabelInfoOrdinatoCorrente = EtichettaRiga(PanelInfo, "LabelInfoOrdinatoCorrente", QStringLiteral("Ordinato forn"));
    for (QLabel* l : {LabelInfoOrdinatoCli, LabelInfoUltimoPrezzo, LabelInfoUltimaData, LabelInfoOrdinatoCorrente})
        info->addWidget(l);
    sotto->addWidget(PanelInfo);

    sotto->addLayout(CreaTotaliRiga(*this, TNomiTitoli::Titolo, totali_), 1);
    // The named labels point to the widgets already held in totali_. The index order is therefore
    // binding: taxable, with VAT, document, quantity, serials. Swapping two entries would show a
    // total under another one's title.
    LabelTotImpTitolo = totali_.Titolo[0], LabelTotIvatoTitolo = totali_.Titolo[1], LabelTotDocTitolo = totali_.Titolo[2];
    LabelQtaTotTitolo = totali_.Titolo[3], LabelSerTotTitolo = totali_.Titolo[4];
    LabelTotImp = totali_.Valore[0], LabelTotIvato = totali_.Valore[1], LabelTotDoc = totali_.Valore[2];
    LabelQtaTot = totali_.Valore[3], LabelSerTot = totali_.Valore[4];
    principale->addLayout(sotto);
    // Created last, because its constructor connects the frame's buttons and these must exist by
    // then.
    comandi_ = std::make_unique<TComandiRigheAssistite>(*this);
}

TFrameDDTTestoEdit::~TFrameDDTTestoEdit()
{
    // The bound controls and the model let go of the rows before they go;
    // the field handlers no longer run.
    EliminaAiutanti(*this);
    DecodificaSospesa = true;
    for (QWidget* w : campi_) w->disconnect(this);
    // Members such as righe_ are destroyed before the base class deletes the child widgets. The
    // source and the model are children, so without this step they would outlive the table they
    // point to.
    SourceTesto->setDataSet(nullptr);
    if (modello_) modello_->setDataset(nullptr);
}

// The context is read through the slot at each call, so a context replaced in the slot is seen at
// the next use.
TTabXForm* TFrameDDTTestoEdit::Contesto() const { return SlotContesto ? *SlotContesto : nullptr; }

QString TFrameDDTTestoEdit::tabX(const QString& nome, bool perUtente) const
{
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

// Throws before Inizializza instead of returning a reference to a table that does not exist.
plat::MemTable& TFrameDDTTestoEdit::TableTesto()
{
    if (!righe_) throw plat::DatasetError(QStringLiteral("Righe non inizializzate"));
    return righe_->TableTesto;
}

// ---------------------------------------------------------------- initialisation

void TFrameDDTTestoEdit::Inizializza()
{
    // ModoCarico must be set before this call, as the table names and the row settings are derived
    // from it here. SlotContesto and Stato must be set too, since both are dereferenced below.
    TabellaTestataDDT = ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    TabellaRigheDDT = ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    TestoSolaLettura = CatenaInCorso = CodiceLiberato = false;
    TTabXForm* ctx = Contesto();

    // Both settings are read before the rows are created, because they are passed into the
    // settings of the rows object.
    IncludiColli = acceso(tabX(QStringLiteral("IncludiColliDDT")));
    ImportiIvati = acceso(tabX(QStringLiteral("ImportiIvatiInTesto")));
    righe_ = std::make_unique<TRigheDocumento>(ctx->IBDatabase1, ctx->IBTransaction1, *Stato,
                                               ImpostazioniRigheDDT(ModoCarico, IncludiColli, ImportiIvati, ModuloDocumenti));
    // Runs while the row to be deleted is still the current one; ConteggiaEliminazione relies on
    // that to work out the total without it.
    righe_->PrimaDiEliminare = [this] { ConteggiaEliminazione(false); };
    righe_->Prepara();
    if (ModuloDocumenti) {
        // The order matters: preparaSequenza hooks into the article helper that preparaArticolo
        // creates, and Sequenza() is used only after both. Without a ModuloDocumenti none of these
        // helpers exists, and the frame only shows and totals rows.
        preparaArticolo();
        preparaSequenza();
        comandi_->Installa();
        // A kit typed on a row is exploded as the user chooses.
        Sequenza()->CercaDistinta = [this] { plat::runGuarded([this] { warf::CercaDistinta(*this); }, this); };
    }
    SourceTesto->setDataSet(&righe_->TableTesto);
    modello_ = new TModelloRighe(&righe_->TableTesto, righe_->Impostazioni().Colonne, this);
    // An edit in the grid recalculates through the model, an edit in a single field through the
    // connections below; both end in CalcolaImportoRiga.
    modello_->Ricalcola = [this](const QString&) { CalcolaImportoRiga(); };
    for (plat::DBEdit* e : {EditQuantita, EditPrezzo, EditSconto1, EditSconto2, EditSconto3})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // Passing through a field without typing recalculates nothing: the table must be in
            // edit or insert state and the field's text changed by the user.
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

    // The first six phrases on the personal buttons; the agents with an
    // empty first item, the codes alongside.
    CaricaFrasiEAgenti(ctx->IBDatabase1, ctx->IBTransaction1, PersButton, CodiciFrasi, *ComboAgente, *ComboCodiceAgente);

    const QString priorita[3] = {tabX(QStringLiteral("AggancioOrdFPriorita1")), tabX(QStringLiteral("AggancioOrdFPriorita2")),
                                 tabX(QStringLiteral("AggancioOrdFPriorita3"))};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = priorita[i].trimmed().toInt(&ok);
        // A setting that is not a whole number falls back to its own position. The settings "2",
        // empty and "0" give 2, 1 and 0; three empty ones give 0, 1 and 2.
        PrioritaPrezzoFornitore[i] = ok ? v : i;
    }

    ButtonChiudiLavorazioni->setVisible(acceso(tabX(QStringLiteral("AbilitaSegnalazPrebol"))));
    ImpostaCodiceArticolo(*EditCodiceArticolo, *EditEstensione, [this](const QString& n, bool u) { return tabX(n, u); });
    // A setting of the user, not of the company: the notes box gets a small fixed size and the
    // four tag buttons disappear.
    if (acceso(tabX(QStringLiteral("NotePiccoleTestoDoc"), true))) {
        MemoNote->setFixedSize(293, 47);
        for (QPushButton* b : {ButtonSerialeNote, ButtonCodiceArticolo4, ButtonCodiceArticolo2, ButtonCodiceArticolo3})
            b->hide();
    }
    SecondoCodiceAbilitato =
        acceso(tabX(ModoCarico ? QStringLiteral("CodArt2TestoDDTCar") : QStringLiteral("CodArt2TestoDDT")));
    EditCodice2Articolo->setVisible(SecondoCodiceAbilitato);
    // The caption is not held in a member, so it is looked up by the name that campo gave it.
    if (QWidget* l = findChild<QLabel*>(QStringLiteral("LabelCodice2Articolo"))) l->setVisible(SecondoCodiceAbilitato);
    ButtonCodice2Articolo->setVisible(SecondoCodiceAbilitato);
}

void TFrameDDTTestoEdit::FormattaVisualizzazioneCampi()
{
    // Without rows there are no columns to format. Prices and amounts take the warehouse's
    // decimals, discounts and commission two.
    if (!righe_) return;
    FormattaColonne(righe_->TableTesto, {"PREZZOUNITARIO", "IMPORTO"}, FormatoDecimali(decimaliRighe()));
    FormattaColonne(righe_->TableTesto, {"SCONTO", "SCONTO2", "SCONTO3", "PERCPROVVIGIONE"}, FormatoDecimali(2));
    LimitaSconti(righe_->TableTesto);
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
    a.CodiceArticoloFornitore = [this] { return EditCodArtForn->text(); };
    // Rows carry agents while the rows page edits them.
    a.AgentiInRighe = [this] { return righe_->TableTesto.property(kTagPulsanteRiga).toInt() == 1; };
    // The date, the code lock, the code, the amount and the focus moves are
    // the fields' (see CampiRiga.h), hooked when the sequence is prepared.
    // Steps of other parts of the row editor plug in here: the supplier's
    // code and price sources, the linked-quantity prompt and its notes text,
    // the code-change chains and the linked articles.
}

// This method and the article methods that follow pass straight on to articolo_. It exists only
// after Inizializza ran with a ModuloDocumenti, so they must not be called earlier.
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

void TFrameDDTTestoEdit::AggiungiOmaggio() { comandi_->AggiungiOmaggio(); }
void TFrameDDTTestoEdit::VerificaAggiuntaAvviamento() { comandi_->VerificaAggiuntaAvviamento(); }
void TFrameDDTTestoEdit::RiportaFrase(const QString& codice, bool inCoda) { comandi_->RiportaFrase(codice, inCoda); }
void TFrameDDTTestoEdit::RiportaTesto(const QString& testo, bool sotto, bool aCapo)
{
    comandi_->RiportaTesto(testo, sotto, aCapo);
}

void TFrameDDTTestoEdit::DecodificaCodIva()
{
    // Without the field handler there is nothing to decode, so the call does nothing before
    // Inizializza.
    if (campi_riga_) campi_riga_->DecodificaCodIva();
}

void TFrameDDTTestoEdit::ForzaProvvigione()
{
    TAvProvForm f(this);
    // A cancelled dialog changes nothing, and neither does a confirmed one on a note without rows.
    // Otherwise the current row is put into editing if needed and is not posted here, so the new
    // percentage can still be undone with the row.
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
    // Two decimals are the fallback when there is no warehouse module to ask.
    return ModuloDocumenti && ModuloDocumenti->ModuloMagazzino ? ModuloDocumenti->ModuloMagazzino->Decimali : 2;
}

int TFrameDDTTestoEdit::decimaliImporti() const
{
    if (!ModuloDocumenti || !ModuloDocumenti->ModuloMagazzino) return 2;
    const TDecimaliTesto d = DecimaliDaMagazzino(ModuloDocumenti->ModuloMagazzino);
    QDate data = DataDocumento, mostrata;
    // A date in the field that can be read wins over DataDocumento, so the amounts are rounded by
    // the date the user sees. An unreadable text keeps the loaded date.
    if (plat::strToDate(EditDataDoc->text(), mostrata)) data = mostrata;
    return DecimaliPerData(d.Decimali, d.DecimaliImportiTot, d.InizioArrotondamento, data);
}

QString TFrameDDTTestoEdit::testoImporto(double valore) const
{
    const int d = decimaliImporti();
    // The pattern follows the decimals: with 2 it is "###,##0.00", with 0 it is "###,##0" without
    // a point.
    return FormattaNumeroFormato(QStringLiteral("###,##0") + (d > 0 ? QLatin1Char('.') + QString(d, QLatin1Char('0')) : QString()),
                                 valore);
}

// Only the shown text is rounded here; TotaleImponibile keeps its value.
void TFrameDDTTestoEdit::mostraImponibile() { LabelTotImp->setText(testoImporto(Arrotonda(decimaliImporti(), TotaleImponibile))); }

void TFrameDDTTestoEdit::segnaDaMemorizzare() { totali_.SegnaDaMemorizzare(); }

// ---------------------------------------------------------------- loading

TSecondoCodice TFrameDDTTestoEdit::SecondoCodice() const
{
    return RegolaSecondoCodice(ModoCarico, SecondoCodiceAbilitato, TipoCliForDoc);
}

// Turns the rule into two flags of the column. Nascosto gives hidden and read-only, Modificabile
// shown and writable, and a further value shown but read-only. Without rows, or without the
// column, nothing happens.
void TFrameDDTTestoEdit::applicaSecondoCodice()
{
    plat::Field* f = righe_ ? righe_->TableTesto.findField(kSecondoCodice) : nullptr;
    if (!f) return;
    const TSecondoCodice r = SecondoCodice();
    const bool vista = r != TSecondoCodice::Nascosto, solaLettura = r != TSecondoCodice::Modificabile;
    // The grid told only of a change: a column already shown (or not) as
    // the rule says, with its editability, needs no new model.
    const bool cambia = !modello_ || f->visible != vista || f->readOnly != solaLettura ||
                        (modello_->columnOfField(kSecondoCodice) >= 0) != vista;
    // The flags are written in every case, even if the grid needs no refresh, because the model
    // reads the columns from the table's fields.
    f->visible = vista;
    f->readOnly = solaLettura;
    if (modello_ && cambia) modello_->refreshColumns();
}

// The empty order list marks a plain load. The steps that belong to a reload test that list and
// not the method called, so an order that came back empty would also load plainly.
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
    // Stays on until the rows are in and the first one is current. Otherwise each text set below
    // would start the code and extension handlers on half-loaded data.
    DecodificaSospesa = true;
    // The load below tells the grid once of the rows it brings.
    righe_->SvuotaPerCaricamento();

    // Each read below is prepared once for the rows' life (the rows work on
    // the same archive): every note opened reads by them, on the
    // transaction the rows are read on.
    plat::Transaction& lettura = righe_->TransazioneCaricamento();
    lettura.startIfNeeded();
    const std::shared_ptr<plat::Statement> testata = righe_->IstruzionePreparata(QStringLiteral("CaricaTesto.Testata"));
    plat::Statement& st = *testata;
    // The prepared statement outlives this load, so it is put on the loading transaction each
    // time.
    st.setTransaction(&lettura);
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
    // Both readers give a blank or zero when the note is not found. Such a note therefore loads as
    // a customer's, dated today and without expenses.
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
    // Only "F" makes it a supplier's note. A document type without a match in TIPIDOC gives an
    // empty value and counts as a customer's.
    TipoCliForDoc = testo("COLLEGATOACLIOFOR") == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C");
    // What is needed has been copied out by now; testo and numero read the open statement and must
    // not be used for header values after this.
    st.close();

    auto parte = [&](const QString& tabella, const QString& codice) {
        // The table name is part of the key, since the statement's text changes with it. The
        // header's key can do without, because its table is fixed by ModoCarico when the rows are
        // created.
        const std::shared_ptr<plat::Statement> istruzione =
            righe_->IstruzionePreparata(QStringLiteral("CaricaTesto.") + tabella);
        plat::Statement& st = *istruzione;
        st.setTransaction(&lettura);
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT RAGSOC, CODIVAABITUALE, NOTETECNICHE FROM ") + tabella +
                              QStringLiteral(" WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), codice}});
        st.execQuery();
        // When the customer or supplier is not found, the name, the VAT code and the
        // second-description flag keep the blank values set at the start of the load.
        if (!st.eof()) {
            StaticRagSoc->setText(st.field(0).asString());
            CodIvaDefaultDoc = st.field(1).asString();
            Descrizione2NeiDoc = ChiedeDescrizione2(st.field(2).asString());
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
            const std::shared_ptr<plat::Statement> dichiarazione =
                righe_->IstruzionePreparata(QStringLiteral("CaricaTesto.Lettera"));
            plat::Statement& st = *dichiarazione;
            st.setTransaction(&lettura);
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT C.NUMPROTLETTESIVA, I.ALIQUOTA FROM CLIENTI C "
                                             "LEFT JOIN CODIVA I ON I.CODICE = C.CODIVAABITUALE WHERE C.CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), cliente}});
            st.execQuery();
            if (!st.eof()) {
                // Either the customer's letter number or the protocol on the note is enough;
                // blanks alone do not count as a number.
                const bool lettera = !st.field(0).asString().trimmed().isEmpty() || protocollo;
                // A missing rate is passed as an empty string, so that it is not mistaken for a
                // real rate of 0.
                CodIvaDefaultDoc = CodIvaPerRigheNuove(CodIvaDefaultDoc, st.field(1).isNull() ? QString() : st.field(1).asString(),
                                                       lettera, tabX(QStringLiteral("CodiceIVAEsenzione")));
            }
            st.close();
        } else if (!cliente.isEmpty()) {
            parte(QStringLiteral("CLIENTI"), cliente);
            // A plain load looks at the note's own exemption flag, while the reload above looks at
            // the letter and the protocol. The exemption code replaces the customer's habitual
            // one.
            if (esenzione) {
                CodIvaDefaultDoc = tabX(QStringLiteral("CodiceIVAEsenzione"));
                if (CodIvaDefaultDoc.isEmpty()) {
                    // No code is configured for an exempt note, so its rows are not read. The
                    // emptying begun by SvuotaPerCaricamento must be closed and the handlers
                    // released before leaving; otherwise the frame would stay silent after the
                    // warning.
                    DecodificaSospesa = false;
                    righe_->FineSvuotamento();
                    AvvisaEsenzioneSenzaCodice(this);
                    return;
                }
            }
        }
    } else {
        CodiceFornitoreDoc = fornitore;
        // The panel is hidden for every supplier here. SettaggioCliFor shows it again on incoming
        // notes with its own captions, and it reads the TipoCliForDoc found by this load, so it
        // has to run afterwards.
        PanelInfo->hide();
        if (!fornitore.isEmpty()) parte(QStringLiteral("FORNITO"), fornitore);
    }
    // The pair is replaced before the single characters: "A\r\nB" becomes "A B", whereas replacing
    // "\n" and "\r" separately would leave two spaces.
    StaticRagSoc->setText(StaticRagSoc->text().replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')));

    caricaRighe(id, ordine);
}

void TFrameDDTTestoEdit::caricaRighe(const QString& id, const QStringList& ordine)
{
    const TCaricamentoRighe c = righe_->Carica(id, ordine);
    // Repeated at each load, because the rule depends on TipoCliForDoc, which can change from one
    // note to the next.
    applicaSecondoCodice();
    EditCodice2Articolo->setVisible(SecondoCodiceAbilitato);
    if (QWidget* l = findChild<QLabel*>(QStringLiteral("LabelCodice2Articolo"))) l->setVisible(SecondoCodiceAbilitato);

    // The focus lists depend on the kind of document and are rebuilt for each note. Without the
    // clearing, a note without a ModuloDocumenti would keep the lists of the one before.
    ListaOrigini.clear();
    ListaDestinazioni.clear();
    ListaDecodifica.clear();
    ListaNuovoRecord.clear();
    ListaEccezioni.clear();
    if (ModuloDocumenti) {
        const TSequenzaDocumento seq = SequenzaPerDocumento(TipoCliForDoc, QStringLiteral("DDT"), QStringLiteral("DCAR"));
        // The exceptions list is passed only when the sequence has exceptions; otherwise it stays
        // empty.
        ModuloDocumenti->CaricaListeFocus(seq.TipoLinea, ListaOrigini, ListaDestinazioni, ListaDecodifica,
                                          ListaNuovoRecord, seq.Eccezioni ? &ListaEccezioni : nullptr);
    }
    PrimoCodIvaRighe = c.PrimoCodIva;
    TotaleImponibile = c.Imponibile;
    mostraImponibile();
    // The rows just read are the stored ones: the totals come from them.
    mostraTotali(righe_->TotaliDopoCaricamento(id, SpeseTrasportoTestata, SpeseImballoTestata));
    // The move to the first row happens while the handlers are still suspended. The lock of its
    // article is set all the same, as EditNRigaChange does that part before testing the flag.
    righe_->TableTesto.first();
    DecodificaSospesa = false;
    // The ordered reload runs the code-change step once for the current row.
    if (!ordine.isEmpty()) EditCodiceArticoloChange();
    // Called directly, because the text changes made during the load were ignored and did not
    // start the timer that normally leads here.
    ArticoloCambiato();
    VerificaChiusuraLavorazioni(id);
}

// ---------------------------------------------------------------- saving and totals

bool TFrameDDTTestoEdit::Memorizza(const QString& id)
{
    // The set is rebuilt at each save, since the second code may be hidden for one note and shown
    // for the next. While hidden, its column is written as null, so no value the user cannot see
    // is stored.
    righe_->ColonneNulleInScrittura.clear();
    if (SecondoCodice() == TSecondoCodice::Nascosto) righe_->ColonneNulleInScrittura.insert(kSecondoCodice);
    // On failure the totals are left alone and the caller gets false.
    if (!MemorizzaRigheConMessaggi(*righe_, id, this)) return false;
    // The taxable total as stored: a kit counted once, whatever the edits
    // added up meanwhile.
    TotaleImponibile = Arrotonda(decimaliImporti(), RicalcolaTotaleIvato(id).Totali.Imponibile);
    mostraImponibile();
    return true;
}

TTotaliRighe TFrameDDTTestoEdit::RicalcolaTotaleIvato(const QString& id)
{
    return mostraTotali(righe_->RicalcolaTotaleIvato(id, SpeseTrasportoTestata, SpeseImballoTestata));
}

// Hands back the totals it was given, so that callers can show and use them in one step. Amounts
// are rounded to the amounts' decimals, while the quantity follows the decimals of the rows.
TTotaliRighe TFrameDDTTestoEdit::mostraTotali(const TTotaliRighe& t)
{
    const int d = decimaliImporti();
    totali_.MostraMemorizzati(t, [this, d](double v) { return testoImporto(Arrotonda(d, v)); }, decimaliRighe());
    return t;
}

void TFrameDDTTestoEdit::CalcolaImportoRiga()
{
    if (!righe_) return;
    const QString prima = LabelTotImp->text();
    TotaleImponibile = ImponibileDopoImporto(*righe_, decimaliImporti());
    mostraImponibile();
    // The comparison is between shown texts. A change too small to alter the displayed taxable
    // total does not mark the other totals as waiting to be saved; with two decimals, 10.001 and
    // 10.004 both read 10.00.
    if (LabelTotImp->text() != prima) segnaDaMemorizzare();
}

void TFrameDDTTestoEdit::ConteggiaEliminazione(bool azzera)
{
    // With azzera the total goes to zero, whatever rows there are. Without it, the current row is
    // left out of the sum, so the call must come before the row is deleted.
    if (azzera) {
        TotaleImponibile = 0;
    } else if (righe_) {
        TotaleImponibile = ImponibileSenzaRigaCorrente(*righe_, decimaliImporti());
    }
    mostraImponibile();
    // Marked in both cases, without comparing texts: a deleted row with no amount can still change
    // the quantity or the number of serials.
    segnaDaMemorizzare();
}

// ---------------------------------------------------------------- rows

void TFrameDDTTestoEdit::NuovaRiga()
{
    righe_->NuovaRiga();
    // The note's warnings come after the row exists and before the focus is placed, so that a
    // window they open does not take the focus away from the code field.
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
    // The second code's flags must be settled before the columns are applied, as they decide
    // whether that column is shown.
    applicaSecondoCodice();
    modello_->ApplicaColonne();
    modello_->SetSolaLettura(TestoSolaLettura);
    // Setting a model gives the view a new selection and drops its current cell, so it is done
    // only when the grid holds another one.
    if (grid.model() != modello_) grid.setModel(modello_);
}

int TFrameDDTTestoEdit::SituazioneGriglia() const
{
    // Incoming notes share one grid layout for customers and suppliers; outgoing notes have one
    // for each.
    if (ModoCarico) return TDataModuleLert::SituazioneGrigliaRigheDDTCar;
    return TipoCliForDoc == QLatin1String("F") ? TDataModuleLert::SituazioneGrigliaRigheDDTFornitore
                                               : TDataModuleLert::SituazioneGrigliaRigheDDT;
}

void TFrameDDTTestoEdit::AbilitaControlli(bool abilita)
{
    // The rows table is marked while the rows page is shown: only then do
    // the article links give rows the agent.
    if (righe_) righe_->TableTesto.setProperty(kTagPulsanteRiga, abilita ? 1 : 0);
    for (QPushButton* b : {ButtonOrdini, ButtonListino, ButtonAnaMag, ButtonFornAlt, ButtonStoricoArt, ButtonImportDaFile,
                           ButtonExportFile, ButtonApplicaSconto, ButtonChiudi, ButtonCodiceArticolo, ButtonCodIVA})
        b->setEnabled(abilita);
}

void TFrameDDTTestoEdit::ControlliSolaLettura(bool abilita)
{
    // abilita means that the rows may be edited, so the model receives its opposite.
    // TestoSolaLettura is not changed here, and PersonalizzaGridTesto sets the model from that
    // flag again.
    AbilitaCampiRiga(*this, campi_, abilita);
    if (modello_) modello_->SetSolaLettura(!abilita);
}

void TFrameDDTTestoEdit::SettaggioCliFor()
{
    const bool fornitore = TipoCliForDoc == QLatin1String("F");
    // Only an incoming supplier note swaps the captions: the first one then speaks of the
    // supplier's orders and the last one of the customers'.
    if (ModoCarico && fornitore) {
        PanelInfo->show();
        LabelInfoOrdinatoCli->setText(QStringLiteral("Ordinato forn"));
        LabelInfoUltimoPrezzo->setText(QStringLiteral("Ultimo prz acq"));
        LabelInfoUltimaData->setText(QStringLiteral("Ultima data acq"));
        LabelInfoOrdinatoCorrente->setText(QStringLiteral("Ordinato cli"));
    }
    // The supplier's article code is offered on every incoming note and on outgoing notes to a
    // supplier.
    ButtonCodArtForn->setVisible(ModoCarico || fornitore);
    EditCodArtForn->setVisible(ModoCarico || fornitore);
}

void TFrameDDTTestoEdit::SettaFocusIniziale()
{
    // isHidden looks at the field's own state, so the focus can also be placed before the window
    // is on screen. A field that is locked or takes no focus is left alone.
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
    // The focus lists come back with the next load, but the phrase codes are filled only by
    // Inizializza.
    CodiciFrasi.clear();
}

void TFrameDDTTestoEdit::DisabilitaPrezzi()
{
    // Only widgets are hidden: the bound values, the calculation of the amounts and the grid's
    // columns are not touched here.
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
    // The callbacks read the fields when they are called, so a supplier price is looked up for
    // what is typed at that moment and not for what was there at setup.
    p.Fornitore = [this] { return CodiceFornitoreDoc; };
    p.Codice = [this] { return EditCodiceArticolo->text(); };
    p.Estensione = [this] { return EditEstensione->text(); };
    p.Quantita = [this] { return EditQuantita->text(); };
    p.CodiceFornitoreArticolo = [this] { return EditCodArtForn->text(); };
    p.MostraCodiceFornitoreArticolo = [this](const QString& c) { EditCodArtForn->setText(c); };
    p.EstensioneModificabile = [this] { return articolo_->EstensioneModificabile(); };
    articolo_->DecodificaCodArtForn = [this] { DecodificaCodArtForn(); };
    articolo_->PrezzoFornitore = [this](TFontePrezzoFornitore f, const TArticolo& a) { return prezzi_->Fonte(f, a); };

    TCampiRiga campi;
    campi.Codice = EditCodiceArticolo;
    campi.Estensione = EditEstensione;
    campi.Codice2 = EditCodice2Articolo;
    campi.Descrizione = EditDescrizione;
    campi.UDM = EditUDM;
    campi.Quantita = EditQuantita;
    campi.Prezzo = EditPrezzo;
    campi.Sconto1 = EditSconto1;
    campi.Sconto2 = EditSconto2;
    campi.Sconto3 = EditSconto3;
    campi.Importo = EditImporto;
    campi.CodIva = EditCodIva;
    campi.PercProvvigione = EditPercProvvigione;
    campi.Agente = ComboAgente;
    campi.Note = MemoNote;
    campi.DataDocumento = EditDataDoc;
    campi.ButtonCodice = ButtonCodiceArticolo;
    campi.StaticAliquota = StaticAliquota;
    campi.StaticDescrCodIVA = StaticDescrCodIVA;
    campi.StaticProvvigione = StaticProvvigione;
    campi.LabelTotIvato = LabelTotIvato;
    campi.LabelTotDoc = LabelTotDoc;
    TPoliticaCampiRiga pol;
    pol.TabX = [this](const QString& n, bool u) { return tabX(n, u); };
    pol.TipoCliFor = [this] { return TipoCliForDoc; };
    pol.CodiceCliente = [this] { return CodiceClienteDoc; };
    pol.Decimali = [this] { return decimaliRighe(); };
    // Three states are kept apart: decoding stops both during a load and on read-only rows, while
    // the next two callbacks let the handler tell which of the two applies.
    pol.Sospesa = [this] { return DecodificaSospesa || TestoSolaLettura; };
    pol.Caricamento = [this] { return DecodificaSospesa; };
    pol.SolaLettura = [this] { return TestoSolaLettura; };
    pol.AgganciaArticolo = [this] {
        return DecodificaRigaArticolo(EditCodiceArticolo->text(), EditEstensione->text());
    };
    pol.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    pol.FocusCodice = [this] { SettaFocusIniziale(); };
    pol.NuovaRiga = [this] {
        // The flag covers the whole step, from the creation of the row to the placing of the
        // focus, and is lowered before control returns to the field handler.
        if (Stato) Stato->CaricamentoRighe = true;
        NuovaRiga();
        if (Stato) Stato->CaricamentoRighe = false;
    };
    pol.ForzaProvvigione = [this] { ForzaProvvigione(); };
    // Agents are meant for customers, so a supplier's note answers no even while the rows page is
    // being edited.
    pol.AgentiInRighe = [this] { return articolo_->AgentiInRighe() && TipoCliForDoc == QLatin1String("C"); };
    pol.Omaggio = [this](const TArticolo& a) { comandi_->AgganciaOmaggio(a); };
    pol.Catena = [this](const TArticolo& a) {
        // The hook is looked up at each call, because it may be set after this setup: Installa
        // runs later in Inizializza. Until it is set, a chain is skipped.
        if (articolo_->AgganciaCatena) articolo_->AgganciaCatena(a);
    };
    campi_riga_ = std::make_unique<TGestoreCampiRiga>(
        *this, *righe_, *ModuloDocumenti, campi,
        TListeInvio{ListaOrigini, ListaDestinazioni, ListaDecodifica, ListaNuovoRecord, ListaEccezioni}, std::move(pol));
    campi_riga_->CollegaArticolo(*articolo_);
    TimerCodIVA = campi_riga_->TimerCodIVA();

    // The two delays are restarted by the text handlers, so the look-ups run once after a burst of
    // typing and not at each character.
    TimerInfo = new TRitardoDecodifica([this] { ArticoloCambiato(); }, this);
    TimerCodArtForn = new TRitardoDecodifica([this] { DecodificaCodArtForn(); }, this);
    // Wraps a handler so that an exception ends in runGuarded instead of passing through Qt's
    // signal delivery. The returned function takes no arguments, so signals with different
    // parameters can share it.
    auto protetto = [this](auto passo) {
        return [this, passo] {
            plat::runGuarded([&] { (this->*passo)(); }, this);
        };
    };
    connect(EditCodiceArticolo, &QLineEdit::textChanged, this, protetto(&TFrameDDTTestoEdit::EditCodiceArticoloChange));
    connect(EditEstensione, &QLineEdit::textChanged, this, protetto(&TFrameDDTTestoEdit::EditEstCodChange));
    connect(&righe_->TableTesto, &plat::Dataset::afterScroll, this, protetto(&TFrameDDTTestoEdit::EditNRigaChange));
    // The row's stored code, by which a linked article cannot be retyped.
    connect(&righe_->TableTesto, &plat::Dataset::rowChanged, this, [this] { ricordaCodiceMemorizzato(); });
    connect(&righe_->TableTesto, &plat::Dataset::dataReset, this, [this] {
        // Forgets the row shown, so that the current row after a reset counts as newly reached
        // even when its bookmark equals the old one.
        rigaMostrata_ = 0;
        plat::runGuarded([this] { EditNRigaChange(); }, this);
    });
    // A posted row stays the row shown.
    for (auto segnale : {&plat::Dataset::rowInserted, &plat::Dataset::rowChanged})
        connect(&righe_->TableTesto, segnale, this, [this] { rigaMostrata_ = righe_->TableTesto.bookmark(); });
    // A new row always takes its article, whoever adds it (the writers of
    // kits and gifts keep the code field's signals off meanwhile).
    connect(&righe_->TableTesto, &plat::Dataset::stateChanged, this, [this] {
        if (righe_->TableTesto.state() == plat::Dataset::Insert && !articolo_->ArticoloModificabile())
            plat::runGuarded([this] { AbilitaEditazioneArticolo(true); }, this);
    });
}

void TFrameDDTTestoEdit::DecodificaCodArtForn()
{
    if (prezzi_) prezzi_->DecodificaCodArtForn();
}

// The field handlers every row editor shares (CampiRiga.h).
void TFrameDDTTestoEdit::EditEstCodExit() { campi_riga_->UscitaEstensione(); }
void TFrameDDTTestoEdit::EditQuantitaExit() { campi_riga_->UscitaQuantita(); }
void TFrameDDTTestoEdit::EditPrezzoScontoExit(const QString& colonna, const QString& ingresso)
{
    campi_riga_->UscitaPrezzoSconto(colonna, ingresso);
}
void TFrameDDTTestoEdit::EditCodIVAExit(const QString& ingresso) { campi_riga_->UscitaCodIva(ingresso); }
void TFrameDDTTestoEdit::EditCodIVAChange() { campi_riga_->CambioCodIva(); }
void TFrameDDTTestoEdit::EditAgenteChange() { campi_riga_->CambioAgente(); }
void TFrameDDTTestoEdit::EditPercProvvigioneChange() { campi_riga_->CambioProvvigione(); }

void TFrameDDTTestoEdit::EditCodiceArticoloChange()
{
    if (DecodificaSospesa || !righe_ || !articolo_) return;
    // The supplier's code belonged to the previous article. It is cleared and its timer stopped
    // before the lock is changed; both look-ups are then started for the new text.
    EditCodArtForn->clear();
    if (TimerCodArtForn) TimerCodArtForn->Ferma();
    // Users with this setting on keep the code field as it is: neither this handler nor the row
    // change locks it.
    if (!acceso(tabX(QStringLiteral("DisFreezeCodTestoDoc"), true))) {
        plat::MemTable& t = righe_->TableTesto;
        // An empty code or a row being inserted is free. A stored row with code "A1" that is being
        // edited is locked, unless CodiceLiberato is set. A row that is only being browsed is
        // locked as soon as it has a code.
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
    // Unlike a change of the code, a change of the extension neither touches the lock nor restarts
    // the information timer.
    if (DecodificaSospesa) return;
    EditCodArtForn->clear();
    if (TimerCodArtForn) TimerCodArtForn->Riavvia();
}

void TFrameDDTTestoEdit::ricordaCodiceMemorizzato()
{
    plat::MemTable& t = righe_->TableTesto;
    // While a row is being edited the table already holds the typed code, so the stored one is
    // kept from before. Reading it here would make every typed code look stored and lock the field
    // during the entry.
    if (t.isEditing()) return;
    const plat::Field* f = t.isEmpty() ? nullptr : t.findField(QStringLiteral("CODICEARTICOLO"));
    // An empty table, a missing column and a null code all give an empty string, which the lock
    // rules treat as a free row.
    codiceMemorizzato_ = f && !f->isNull() ? f->asString() : QString();
}

void TFrameDDTTestoEdit::EditNRigaChange()
{
    // Comes first, because the lock below is decided by the code stored in the row just reached.
    ricordaCodiceMemorizzato();
    // A stored row shows its article locked as soon as it becomes current
    // (not only once the code field's text changes); a row without article
    // is free. Posting the current row moves nothing: a command that writes
    // a row and then fills it from its article keeps the row's state.
    if (righe_ && articolo_ && !righe_->TableTesto.isEditing() &&
        righe_->TableTesto.bookmark() != rigaMostrata_) {
        rigaMostrata_ = righe_->TableTesto.bookmark();
        // Acts only when the present state differs from the one wanted. With "A1" stored and the
        // field still free, true differs from false and the field is locked; with no code and a
        // locked field it is freed.
        if (articolo_->ArticoloModificabile() != codiceMemorizzato_.isEmpty() &&
            !acceso(tabX(QStringLiteral("DisFreezeCodTestoDoc"), true)))
            AbilitaEditazioneArticolo(codiceMemorizzato_.isEmpty());
    }
    // The lock above is set during a load too; only the release of the code is left untouched
    // then. Otherwise a release with F4 ends when the user moves on, so it does not carry over to
    // another row.
    if (DecodificaSospesa) return;
    CodiceLiberato = false;
}

void TFrameDDTTestoEdit::GridTestoColExit(const QString& colonna)
{
    if (!campi_riga_) return;
    campi_riga_->UscitaColonnaGriglia(colonna);
    // Leaving the second-code column works like confirming its field, but only on rows that can be
    // edited and with the second code enabled.
    if (!TestoSolaLettura && SecondoCodiceAbilitato && colonna == kSecondoCodice) Sequenza()->Invio(EditCodice2Articolo);
}

void TFrameDDTTestoEdit::CheckRigheEliminate()
{
    // Without a ModuloDocumenti or a loaded note the count is 0 and the log is not read.
    const int n = ModuloDocumenti && !IdDDTCorrente.isEmpty()
                      ? ContaRigheEliminate((*ModuloDocumenti->SlotContesto)->IBDatabase1, LogRigheDDT(ModoCarico),
                                            IdDDTCorrente.toLongLong(), this)
                      : 0;
    // A negative count is shown as 0, and the test below then hides the three widgets as it does
    // for an empty log.
    LabelRigheEliminate->setText(QString::number(std::max(n, 0)));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelRigheEliminateTitolo, LabelRigheEliminate, ButtonRigheEliminate})
        w->setVisible(n > 0);
}

void TFrameDDTTestoEdit::ButtonRigheEliminateClick()
{
    // The viewer needs the module to read the log. It is modal, so the local object lasts until
    // the user closes it.
    if (!ModuloDocumenti) return;
    TLogEliminazRigForm visore(this, ModuloDocumenti, ModoCarico ? 3 : 2, IdDDTCorrente);
    visore.showModal();
}

} // namespace warf
