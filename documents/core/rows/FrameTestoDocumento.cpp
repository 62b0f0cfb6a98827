/*
 * Provides the controls and behaviour that document editors share for their rows page: builders
 * for small widgets, and a frame joining the in-memory rows of a TTestoDocumento to edit fields, a
 * grid model and total labels. preparaTesto comes before the work on rows, since it sets testo_
 * and modello_. A changed factor or cell leads to CalcolaImportoRiga, which lets the document
 * compute and then refreshes the taxable total. Other totals are marked as awaiting storage until
 * mostraTotali shows the stored figures again, as Memorizza does on success.
 */
#include "documents/core/rows/FrameTestoDocumento.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/TestoDocumento.h"
#include "framework/ui/grid/DelegatoCelle.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// ---------------------------------------------------------------- builders

QLineEdit* CasellaLettura(QWidget* parent, const char* nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    // Read-only alone would still let Tab stop here; without a focus policy the keyboard goes
    // straight to the editable fields.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* EtichettaSolaLettura(QWidget* parent)
{
    QLabel* l = EtichettaRiga(parent, "LabelSolaLettura");
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // It starts hidden and appears when ImpostaSolaLettura receives a reason to show.
    l->hide();
    return l;
}

TSpostamentiRiga CreaSpostamentiRiga(QWidget* parent, QBoxLayout* riga)
{
    TSpostamentiRiga s;
    s.Primo = PulsanteRiga(parent, "ButtonPrimo", QStringLiteral("|<"), 1);
    s.Precedente = PulsanteRiga(parent, "ButtonPrecedente", QStringLiteral("<"), 1);
    s.Successivo = PulsanteRiga(parent, "ButtonSuccessivo", QStringLiteral(">"), 1);
    s.Ultimo = PulsanteRiga(parent, "ButtonUltimo", QStringLiteral(">|"), 1);
    for (QPushButton* b : {s.Primo, s.Precedente, s.Successivo, s.Ultimo}) riga->addWidget(b);
    return s;
}

plat::DBComboBox* CreaAgenteRiga(QWidget* parent, plat::DataSource* righe, QComboBox*& codici)
{
    auto* agente = new plat::DBComboBox(parent);
    agente->setObjectName(QStringLiteral("ComboAgente"));
    agente->setDataSource(righe);
    agente->setDataField(QStringLiteral("AGENTE"));
    // The codes combo goes back to the caller through the reference, hidden and bound to no
    // column; nothing here fills it.
    codici = new QComboBox(parent);
    codici->setObjectName(QStringLiteral("ComboCodiceAgente"));
    codici->hide();
    return agente;
}

plat::DBMemo* CreaNoteRiga(QWidget* parent, plat::DataSource* righe)
{
    auto* note = new plat::DBMemo(parent);
    note->setObjectName(QStringLiteral("MemoNote"));
    note->setDataSource(righe);
    note->setDataField(QStringLiteral("NOTE"));
    note->setMaximumHeight(80);
    return note;
}

void CreaPulsantiFrasi(QWidget* parent, QPushButton* (&frasi)[6], const std::function<void(QPushButton*, int)>& metti)
{
    for (int i = 0; i < 6; ++i) {
        frasi[i] = PulsanteRiga(parent, "", QStringLiteral("..."));
        // Object names count from 1 while the array and the callback count from 0: frasi[0] is
        // PersButton1 and frasi[5] is PersButton6.
        frasi[i]->setObjectName(QStringLiteral("PersButton%1").arg(i + 1));
        metti(frasi[i], i);
    }
}

void TColonneRiga::Aggiungi(QWidget* titolo, QWidget* campo, int caratteri, int larghezzaTitolo)
{
    // The column fits the wider of content and caption. With a character width of 7, 12 characters
    // ask for 96 pixels; a caption of 90 asks for 106 and wins.
    const int larghezza = std::max(carattere_ * caratteri + 12, larghezzaTitolo + 16);
    for (QWidget* w : {titolo, campo}) {
        w->setMinimumWidth(larghezza);
        // Ignoring the horizontal size hint leaves the width to the computed minimum and the grid,
        // so that a widget's own preferred width cannot widen its column.
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    griglia_->addWidget(titolo, 0, colonna_);
    griglia_->addWidget(campo, 1, colonna_);
    griglia_->setColumnMinimumWidth(colonna_++, larghezza);
}

// ---------------------------------------------------------------- the frame

TFrameTestoDocumento::TFrameTestoDocumento(const char* nome, QWidget* parent) : QFrame(parent)
{
    setObjectName(QString::fromLatin1(nome));
    SourceTesto = new plat::DataSource(nullptr, this);
    SourceTesto->setObjectName(QStringLiteral("SourceTesto"));
    // The placeholder table is opened at once because Righe() hands it out whenever there is no
    // text yet, and callers then get an open table without rows.
    vuota_.open();
}

TFrameTestoDocumento::~TFrameTestoDocumento() = default;

// Detaches the frame from the rows before they go away. Signals are cut first, so that a field
// losing focus during teardown cannot start a recalculation; then the data source and the model
// let go of the table. testo_ itself is not cleared.
void TFrameTestoDocumento::smonta()
{
    EliminaAiutanti(*this);
    for (QWidget* w : campi_) w->disconnect(this);
    SourceTesto->setDataSet(nullptr);
    if (modello_) modello_->setDataset(nullptr);
}

// Ties the frame to a text that it does not own: only the address is kept, so the text must
// outlive its use here. The deletion callback is installed before Prepara runs, and the data
// source and model are attached after it.
void TFrameTestoDocumento::preparaTesto(TTestoDocumento& testo)
{
    testo_ = &testo;
    testo.Genitore = this;
    TRigheDocumento& righe = testo.Righe();
    righe.PrimaDiEliminare = [this] { ConteggiaEliminazione(false); };
    testo.Prepara();
    SourceTesto->setDataSet(&righe.TableTesto);
    modello_ = new TModelloRighe(&righe.TableTesto, righe.Impostazioni().Colonne, this);
    // The column name is ignored: an edit of any column the model reports recalculates the whole
    // row amount.
    modello_->Ricalcola = [this](const QString&) { CalcolaImportoRiga(); };
    FormattaVisualizzazioneCampi();
}

plat::MemTable& TFrameTestoDocumento::Righe() { return testo_ ? testo_->Righe().TableTesto : vuota_; }

// ---------------------------------------------------------------- controls

void TFrameTestoDocumento::creaSpostamenti(QBoxLayout* testata)
{
    const TSpostamentiRiga s = CreaSpostamentiRiga(this, testata);
    ButtonPrimo = s.Primo, ButtonPrecedente = s.Precedente, ButtonSuccessivo = s.Successivo, ButtonUltimo = s.Ultimo;
}

void TFrameTestoDocumento::creaTestataRighe(QBoxLayout* pagina, QLabel*& ragSoc, std::initializer_list<QWidget*> primaDelMotivo,
                                            std::initializer_list<QWidget*> dopoIlMotivo)
{
    auto* testata = new QHBoxLayout;
    EditDataDoc = CasellaLettura(this, "EditDataDoc");
    EditNDoc = CasellaLettura(this, "EditNDoc");
    // The sample is one digit longer than a date with a four-digit year, which leaves some room
    // around the text.
    for (QLineEdit* e : {EditDataDoc, EditNDoc}) e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    ragSoc = EtichettaRiga(this, "StaticRagSoc");
    LabelSolaLettura = EtichettaSolaLettura(this);
    testata->addWidget(EditDataDoc);
    testata->addWidget(EditNDoc);
    // The name is the only item added here with a stretch factor, so it takes the spare width and
    // pushes the rest to the right.
    testata->addWidget(ragSoc, 1);
    for (QWidget* w : primaDelMotivo) testata->addWidget(w);
    testata->addWidget(LabelSolaLettura);
    for (QWidget* w : dopoIlMotivo) testata->addWidget(w);
    creaSpostamenti(testata);
    pagina->addLayout(testata);
}

QLayout* TFrameTestoDocumento::creaTotali()
{
    QLayout* l = CreaTotaliRiga(*this, TNomiTitoli::Static, totali_);
    // The named members are aliases of the labels in totali_, whose two arrays share one order: 0
    // taxable, 1 with VAT, 2 document, 3 and 4 the quantity and SerTot entries. A change in that
    // order must be repeated here.
    StaticTotImp = totali_.Titolo[0], StaticTotIvato = totali_.Titolo[1], StaticTotDoc = totali_.Titolo[2];
    StaticQtaTot = totali_.Titolo[3], StaticSerTot = totali_.Titolo[4];
    LabelTotImp = totali_.Valore[0], LabelTotIvato = totali_.Valore[1], LabelTotDoc = totali_.Valore[2];
    LabelQtaTot = totali_.Valore[3], LabelSerTot = totali_.Valore[4];
    return l;
}

QBoxLayout* TFrameTestoDocumento::creaNote()
{
    auto* note = new QVBoxLayout;
    ButtonNote = PulsanteRiga(this, "ButtonNote", QStringLiteral("Note"));
    ButtonNote->setFocusPolicy(Qt::NoFocus);
    MemoNote = CreaNoteRiga(this, SourceTesto);
    // Being in campi_ makes the memo follow the read-only switch and be disconnected by smonta.
    campi_ << MemoNote;
    note->addWidget(ButtonNote, 0, Qt::AlignLeft);
    note->addWidget(MemoNote);
    return note;
}

plat::DBEdit* TFrameTestoDocumento::campoRiga(const char* nome, const char* dato, bool numero)
{
    auto* e = new plat::DBEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDataSource(SourceTesto);
    e->setDataField(QString::fromLatin1(dato));
    if (numero) {
        PuntoInVirgola(e);
        e->setAlignment(Qt::AlignRight);
    }
    // Registration in campi_ is what submits the field to ControlliSolaLettura and smonta; a field
    // created otherwise has to be added by hand.
    campi_ << e;
    return e;
}

plat::DBEdit* TFrameTestoDocumento::campoColonna(TColonneRiga& colonne, const char* nome, const char* bottone,
                                                const QString& titolo, const char* dato, bool numero, int caratteri,
                                                QPushButton*& pulsante)
{
    plat::DBEdit* e = campoRiga(nome, dato, numero);
    pulsante = PulsanteRiga(this, bottone, titolo);
    pulsante->setFocusPolicy(Qt::NoFocus);
    QString testo = titolo;
    // The ampersand only marks the shortcut and is not drawn, so "&Codice Articolo" is measured as
    // "Codice Articolo".
    testo.remove(QLatin1Char('&'));
    colonne.Aggiungi(pulsante, e, caratteri, fontMetrics().horizontalAdvance(testo));
    return e;
}

void TFrameTestoDocumento::creaCampiArticolo(TCampiArticoloRiga& c, TColonneRiga& colonne, const QString& titoloIVA)
{
    c.EditNRiga = campoRiga("EditNRiga", "NRIGA", false);
    // The row number leaves the list so that lifting the read-only state, which works on campi_,
    // is not handed this field as one to make editable.
    campi_.removeOne(c.EditNRiga);
    c.EditNRiga->setReadOnly(true);
    c.EditNRiga->setFocusPolicy(Qt::NoFocus);
    colonne.Aggiungi(new QLabel(QStringLiteral("N."), this), c.EditNRiga, 3,
                     fontMetrics().horizontalAdvance(QStringLiteral("N.")));
    // Each entry holds the addresses of the members to fill. The order of entries is the order of
    // columns on screen, as each Aggiungi call takes the next grid column.
    const struct {
        plat::DBEdit** campo;
        const char* nome;
        const char* bottone;
        QString titolo;
        const char* dato;
        bool numero;
        int caratteri;
        QPushButton** pulsante;
    } voci[] = {
        {&c.EditCodiceArticolo, "EditCodiceArticolo", "ButtonCodiceArticolo", QStringLiteral("&Codice Articolo"),
         "CODICEARTICOLO", false, 12, &c.ButtonCodiceArticolo},
        {&c.EditEstCod, "EditEstCod", "ButtonEstCod", QStringLiteral("Est."), "ESTENSIONECODICE", false, 3,
         &c.ButtonEstCod},
        {&c.EditCodiceArticoloCliFor, "EditCodiceArticoloCliFor", "ButtonCodiceArticoloCliFor",
         QStringLiteral("C&odice Articolo 2"), "CODICEARTICOLOCLIFOR", false, 10, &c.ButtonCodiceArticoloCliFor},
        {&c.EditDescrizione, "EditDescrizione", "ButtonDescrizione", QStringLiteral("Descrizione"), "DESCRIZIONE",
         false, 20, &c.ButtonDescrizione},
        {&c.EditUDM, "EditUDM", "ButtonUDM", QStringLiteral("UDM"), "UDM", false, 4, &c.ButtonUDM},
        {&c.EditQuantita, "EditQuantita", "ButtonQuantita", QStringLiteral("Quantità"), "QUANTITAINCIFRE", true, 7,
         &c.ButtonQuantita},
        {&c.EditPrezzo, "EditPrezzo", "ButtonPrezzo", QStringLiteral("Prezzo"), "PREZZOUNITARIO", true, 9,
         &c.ButtonPrezzo},
        {&c.EditSconto1, "EditSconto1", "ButtonSconto1", QStringLiteral("% Sc. 1"), "SCONTO", true, 5,
         &c.ButtonSconto1},
        {&c.EditSconto2, "EditSconto2", "ButtonSconto2", QStringLiteral("% Sc. 2"), "SCONTO2", true, 5,
         &c.ButtonSconto2},
        {&c.EditSconto3, "EditSconto3", "ButtonSconto3", QStringLiteral("% Sc. 3"), "SCONTO3", true, 5,
         &c.ButtonSconto3},
        {&c.EditImporto, "EditImporto", "ButtonImporto", QStringLiteral("Importo"), "IMPORTO", true, 10,
         &c.ButtonImporto},
        {&c.EditCodIVA, "EditCodIVA", "ButtonCodIVA", titoloIVA, "CODIVA", false, 4, &c.ButtonCodIVA},
    };
    for (const auto& v : voci)
        *v.campo = campoColonna(colonne, v.nome, v.bottone, v.titolo, v.dato, v.numero, v.caratteri, *v.pulsante);
}

QGridLayout* TFrameTestoDocumento::creaPannelloInfo(TInfoArticoloRiga& info, std::initializer_list<TVoceInfo> voci,
                                                    bool larghezzaData)
{
    info.PanelInfo = new QWidget(this);
    info.PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    auto* griglia = new QGridLayout(info.PanelInfo);
    griglia->setContentsMargins(2, 0, 2, 0);
    griglia->setVerticalSpacing(0);
    int riga = 0;
    for (const TVoceInfo& v : voci) {
        griglia->addWidget(new QLabel(QString::fromUtf8(v.titolo), info.PanelInfo), riga, 0);
        *v.valore = EtichettaRiga(info.PanelInfo, v.nome);
        (*v.valore)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (larghezzaData)
            (*v.valore)->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 4);
        // The row number advances only here, after the caption and its value have both been placed
        // on the same line.
        griglia->addWidget(*v.valore, riga++, 1);
    }
    return griglia;
}

// All eight labels are used without a check, so the panel must have been built with every one of
// them before this is called.
void TInfoArticoloRiga::AzzeraInfo()
{
    for (QLabel* l :
         {ValInfoOrdinato, ValInfoOrdinatoCorrente, ValInfoOrdinatoFor, ValInfoDisponibili, ValInfoDifettosi, ValInfoUtile})
        l->setText(QStringLiteral("0"));
    ValInfoUltimoPrezzo->setText(QStringLiteral("N/A"));
    ValInfoUltimaData->setText(QStringLiteral("N/A"));
}

std::pair<TCampiRiga, TPoliticaCampiRiga> TFrameTestoDocumento::campiRigaOrdine(
    std::function<QString(const QString&, bool)> tabX, const QString& tipoCliFor, std::function<QString()> codicePersona,
    std::function<bool()> aggancia)
{
    // The controls are looked up by object name, so this must run after they have been created;
    // renaming one would hide it from the lookup.
    TCampiRiga campi = CampiRigaPerNome(*this, true);
    campi.CodiceAgente = nullptr;
    campi.LabelTotIvato = LabelTotIvato;
    campi.LabelTotDoc = LabelTotDoc;
    TPoliticaCampiRiga pol;
    pol.TabX = std::move(tabX);
    // The string is captured by address: later changes by the caller are seen at each call, and
    // the string must live as long as the policy.
    pol.TipoCliFor = [tipo = &tipoCliFor] { return *tipo; };
    pol.CodiceCliente = std::move(codicePersona);
    pol.Decimali = [this] { return testo_->Decimali.Decimali; };
    // Sospesa can be asked with no text attached and then answers yes. Decimali and SolaLettura
    // read testo_ directly and belong after preparaTesto.
    pol.Sospesa = [this] { return SolaLettura || !testo_ || testo_->RigheTrattenute; };
    pol.SolaLettura = [this] { return SolaLettura || testo_->RigheTrattenute; };
    pol.AgganciaArticolo = std::move(aggancia);
    pol.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    pol.FocusCodice = [this] { SettaFocusIniziale(); };
    pol.NuovaRiga = [this] { NuovaRiga(); };
    return {campi, pol};
}

void TFrameTestoDocumento::fuocoDaDidascalie(std::initializer_list<std::pair<QPushButton*, QWidget*>> didascalie)
{
    for (const auto& [b, w] : didascalie) {
        QWidget* destinazione = w;
        connect(b, &QPushButton::clicked, this, [destinazione] {
            // The state is tested at the click, not when connecting, so a caption whose field is
            // hidden or disabled at that moment does nothing.
            if (destinazione->isVisible() && destinazione->isEnabled()) destinazione->setFocus();
        });
    }
}

void TFrameTestoDocumento::ricalcolaDopo(std::initializer_list<plat::DBEdit*> fattori)
{
    for (plat::DBEdit* e : fattori)
        connect(e, &QLineEdit::editingFinished, this, plat::guarded([this, e] {
                    // editingFinished also fires when focus merely passes through. Requiring a
                    // modified field and a row in edit keeps tabbing across price or discount from
                    // recomputing an amount that nobody changed.
                    if (testo_ && testo_->Righe().TableTesto.isEditing() && e->isModified()) CalcolaImportoRiga();
                }, this));
}

void TFrameTestoDocumento::legaGriglia(QTableView& griglia)
{
    modello_->SetSolaLettura(SolaLettura);
    // Can be called again for the same grid: binding is repeated only if the grid shows another
    // model or has lost its link object, which avoids a second link on the same view.
    if (griglia.model() != modello_ || !griglia.findChild<plat::TableViewLink*>(QString(), Qt::FindDirectChildrenOnly))
        plat::bindTableView(&griglia, modello_);
    UsaDelegatoCelle(griglia);
}

void TFrameTestoDocumento::ControlliSolaLettura(bool abilita)
{
    // The close button's state is saved and put back around the call, because that call acts on
    // the frame as a whole and a locked page must still be closable.
    const bool chiudi = ButtonChiudi->isEnabled();
    AbilitaCampiRiga(*this, campi_, abilita);
    ButtonChiudi->setEnabled(chiudi);
}

void TFrameTestoDocumento::ImpostaSolaLettura(bool solaLettura, const QString& motivo)
{
    // Withheld rows override the argument: with RigheTrattenute set, passing false still leaves
    // the frame read-only. The reason label depends on its text alone, so a lock may show no
    // reason.
    SolaLettura = solaLettura || (testo_ && testo_->RigheTrattenute);
    LabelSolaLettura->setText(motivo);
    LabelSolaLettura->setVisible(!motivo.isEmpty());
    ControlliSolaLettura(!SolaLettura);
    if (modello_) modello_->SetSolaLettura(SolaLettura);
}

void TFrameTestoDocumento::segnaPaginaRighe(bool attiva)
{
    // The tag sits on the table, not on the frame, so code that holds just the table can read
    // whether the rows page is active.
    if (testo_) testo_->Righe().TableTesto.setProperty(kTagPulsanteRiga, attiva ? 1 : 0);
}

void TFrameTestoDocumento::FormattaVisualizzazioneCampi()
{
    if (!testo_) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    // Prices, discounts and amounts take the document's decimals as they are at this call, so a
    // later change of decimals needs another call. The commission percentage always shows two.
    FormattaColonne(t, {"PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO"},
                    FormatoDecimali(testo_->Decimali.Decimali));
    FormattaColonne(t, {"PERCPROVVIGIONE"}, FormatoDecimali(2));
    LimitaSconti(t);
}

// ---------------------------------------------------------------- header and totals

void TFrameTestoDocumento::mostraTestata()
{
    const TTestataTesto& t = testo_->Testata;
    EditDataDoc->setText(t.DataDocumento.isValid() ? plat::dateToStr(t.DataDocumento) : QString());
    EditNDoc->setText(t.NDocumento);
}

// Shows the outcome of a load and returns its argument, so a caller can stop on false. The header
// is filled in either case, which tells the user which document was withheld.
bool TFrameTestoDocumento::mostraCaricamento(bool caricate)
{
    mostraTestata();
    if (!caricate) {
        // The stored rows were withheld: nothing shows and nothing may be typed.
        totali_.Svuota();
        ControlliSolaLettura(false);
        if (modello_) modello_->SetSolaLettura(true);
        return false;
    }
    mostraImponibile();
    mostraTotali();
    return true;
}

void TFrameTestoDocumento::mostraImponibile() { LabelTotImp->setText(TestoTotaleRighe(testo_->TotaleImponibile)); }

void TFrameTestoDocumento::segnaDaMemorizzare() { totali_.SegnaDaMemorizzare(); }

void TFrameTestoDocumento::mostraTotali()
{
    const int d = testo_->DecimaliImporti();
    // The figures are rounded to the decimals of amounts, which are asked for separately from the
    // document's general decimals passed as the last argument.
    totali_.MostraMemorizzati(testo_->Totali, [d](double v) { return TestoTotaleRighe(Arrotonda(d, v)); },
                              testo_->Decimali.Decimali);
}

bool TFrameTestoDocumento::Memorizza(const QString& id)
{
    if (!testo_) return false;
    // On failure the labels are left alone, so totals marked as to be stored keep their mark.
    if (!testo_->Memorizza(id)) return false;
    mostraImponibile();
    mostraTotali();
    return true;
}

void TFrameTestoDocumento::RicalcolaTotaleIvato(const QString& id)
{
    if (!testo_) return;
    testo_->RicalcolaTotaleIvato(id);
    mostraTotali();
}

void TFrameTestoDocumento::CalcolaImportoRiga()
{
    if (!testo_) return;
    // The displayed text is compared, not the number: a recalculation that leaves the visible
    // total unchanged does not mark the totals as awaiting storage.
    const QString prima = LabelTotImp->text();
    testo_->CalcolaImportoRiga();
    mostraImponibile();
    if (LabelTotImp->text() != prima) segnaDaMemorizzare();
}

// Brackets a run of added rows: the constructor opens the addition and the destructor closes it,
// on early returns and exceptions too. The frame must outlive this object.
TAggiuntaRighe::TAggiuntaRighe(TFrameTestoDocumento& frame) : f_(frame), testo_(frame.testo_)
{
    if (testo_) testo_->IniziaAggiunta();
}

TAggiuntaRighe::~TAggiuntaRighe()
{
    // The text is remembered at construction; if the frame has since been given another one, the
    // closing is skipped, as its labels no longer belong to the old text.
    if (!testo_ || testo_ != f_.testo_) return;
    // Nothing may escape a destructor, or the program would be terminated, so a failed sum is
    // turned into the mark on the totals.
    try {
        if (testo_->FineAggiunta()) {
            f_.mostraImponibile();
            f_.segnaDaMemorizzare();
        }
    } catch (...) {
        // The total could not be summed (the archive failed on a kit):
        // the totals tell the rows are to be stored.
        f_.segnaDaMemorizzare();
    }
}

// Runs before the rows leave the table, while their amounts can still be read. Unlike
// CalcolaImportoRiga it marks the totals without comparing the label, since a removed row has to
// be stored even if it was worth zero.
void TFrameTestoDocumento::ConteggiaEliminazione(bool tutte)
{
    if (!testo_) return;
    testo_->ConteggiaEliminazione(tutte);
    mostraImponibile();
    segnaDaMemorizzare();
}

// ---------------------------------------------------------------- row commands

void TFrameTestoDocumento::NuovaRiga()
{
    // While the stored rows are withheld the table does not hold the real ones, so adding to it is
    // refused.
    if (!testo_ || testo_->RigheTrattenute) return;
    testo_->Righe().NuovaRiga();
    SettaFocusIniziale();
}

void TFrameTestoDocumento::InserimentoRiga()
{
    if (!testo_ || testo_->RigheTrattenute) return;
    testo_->Righe().InserimentoRiga();
    SettaFocusIniziale();
}

void TFrameTestoDocumento::EliminaRigaCorrente()
{
    // No total is touched here: that is left to the PrimaDiEliminare callback installed by
    // preparaTesto.
    if (testo_ && !testo_->RigheTrattenute) testo_->Righe().EliminaRigaCorrente();
}

} // namespace warf
