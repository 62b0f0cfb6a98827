// Verification pages of the rows page and the small note commands: entering
// the barcode check, its preview, the page switch to the packing check and
// the end of each check; freeing a row's article, the exceptions summary
// and its suspension, the pre-bill notices, the packing-list prints.
#include "documents/transport_notes/editor/DDTForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/VerificheDDT.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A warehouse setting that is set: not empty and not "0".
bool impostato(const QString& valore) { return !valore.isEmpty() && valore != QLatin1String("0"); }

// A label that answers a left click like a button.
class ClicEtichetta : public QObject {
public:
    ClicEtichetta(QLabel* etichetta, std::function<void()> azione) : QObject(etichetta), azione_(std::move(azione))
    {
        etichetta->setCursor(Qt::PointingHandCursor);
        etichetta->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            azione_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> azione_;
};

} // namespace

void TDDTForm::collegaVerifiche()
{
    TDataModuleLert* dm = ModuloDocumenti();
    // The frames on their pages, each told the note's context.
    auto frame = [&](int pagina) -> TFrameVerificaDDT* {
        QWidget* p = PaginaNotebook(pagina);
        auto* f = p ? p->findChild<TFrameVerificaDDT*>() : nullptr;
        if (!f) return nullptr;
        f->SlotContesto = dm->SlotContesto;
        f->ModuloDocumenti = dm;
        f->ModoCarico = ModoCarico;
        // The rows, once their page is made (it sets them then).
        if (TFrameDDTTestoEdit* e = FrameDDTTestoEdit1.Costruito()) f->SourceTesto = e->SourceTesto;
        f->LockDDT = [this] { return LockDDT(); };
        f->RilasciaDDT = [this] { RilasciaBlocco(); };
        f->Inizializza();
        return f;
    };
    FrameDDTBarcodeVer1 = frame(PaginaBarcodeVer);
    FrameDDTImballoVer1 = frame(PaginaImballoVer);
    FrameDDTCarBarcodeVer1 = frame(PaginaCaricoBarcodeVer);
    auto collega = [this](QPushButton* b, void (TDDTForm::*h)()) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, h] { (this->*h)(); }, this));
    };
    // The rows bar's "BARCODE VER." comes with the rows page.
    if (TFrameVerificaDDT* f = FrameDDTBarcodeVer1) {
        collega(f->ButtonFine, &TDDTForm::FrameDDTBarcodeVer1ButtonFineClick);
        collega(f->ButtonVisualizza, &TDDTForm::FrameDDTBarcodeVer1ButtonVisualizzaClick);
        collega(f->ButtonVerificaImballo, &TDDTForm::FrameDDTBarcodeVer1ButtonVerificaImballoClick);
    }
    if (FrameDDTImballoVer1) collega(FrameDDTImballoVer1->ButtonFine, &TDDTForm::FrameDDTImballoVer1ButtonFineClick);
    if (FrameDDTCarBarcodeVer1)
        collega(FrameDDTCarBarcodeVer1->ButtonFine, &TDDTForm::FrameDDTCarBarcodeVer1ButtonFineClick);

    // The rows popup's small commands, ahead of the row-writing ones.
    QAction* primo = PopupTesto->actions().value(0);
    auto voce = [&](const char* nome, const QString& titolo) {
        auto* a = new QAction(titolo, PopupTesto);
        a->setObjectName(QString::fromLatin1(nome));
        PopupTesto->insertAction(primo, a);
        return a;
    };
    Liberacodicearticolo1 = voce("Liberacodicearticolo1", QStringLiteral("Libera codice articolo"));
    // F4 is the window's own key on the rows page; the menu only shows it.
    Liberacodicearticolo1->setShortcut(QKeySequence(Qt::Key_F4));
    Liberacodicearticolo1->setShortcutContext(Qt::WidgetShortcut);
    Mostraeccezioni1 = voce("Mostraeccezioni1", QStringLiteral("Mostra eccezioni"));
    Disabilitatemporaneamenteeccezioni1 =
        voce("Disabilitatemporaneamenteeccezioni1", QStringLiteral("Disabilita temporaneamente eccezioni"));
    Disabilitatemporaneamenteeccezioni1->setCheckable(true);
    if (primo) PopupTesto->insertSeparator(primo);
    connect(Liberacodicearticolo1, &QAction::triggered, this, plat::guarded([this] { Liberacodicearticolo1Click(); }, this));
    connect(Mostraeccezioni1, &QAction::triggered, this, plat::guarded([this] { Mostraeccezioni1Click(); }, this));
    connect(Disabilitatemporaneamenteeccezioni1, &QAction::toggled, this,
            [this](bool spuntata) { FrameDDTTestoEdit1->EccezioniDisabilitate = spuntata; });
    // The row editor switches the exceptions off by itself too (from the
    // exceptions window): the mark shows the switch as it is.
    connect(PopupTesto, &QMenu::aboutToShow, this, [this] {
        const QSignalBlocker b(Disabilitatemporaneamenteeccezioni1);
        Disabilitatemporaneamenteeccezioni1->setChecked(FrameDDTTestoEdit1->EccezioniDisabilitate);
    });

    // The list page: the pre-bill notices and the packing-list prints.
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    new ClicEtichetta(l->LabelPrebolle, plat::guarded([this] { FrameDDTEdit1_1ButtonPrebolleClick(); }, this));
    connect(l->StampaPackingList, &QAction::triggered, this,
            plat::guarded([this] { FrameDDTEdit1_1Stampapackinglist1Click(); }, this));
    connect(l->StampaMultiOpzPackingList, &QAction::triggered, this,
            plat::guarded([this] { FrameDDTEdit1_1Stampamultiopzpackinglist1Click(); }, this));
}

// ---------------------------------------------------------------- the verification pages

namespace {

// The list's current note as the frames load it.
TNotaVerifica notaVerifica(plat::Query& lista, const QString& id)
{
    TNotaVerifica n;
    n.Id = id.toLongLong();
    if (!lista.active() || lista.isEmpty()) return n;
    if (plat::Field* f = lista.findField(QStringLiteral("LINEA"))) n.Linea = f->asString();
    if (plat::Field* f = lista.findField(QStringLiteral("NDOCUMENTO"))) n.Numero = f->asString();
    if (plat::Field* f = lista.findField(QStringLiteral("DATADOCUMENTO")); f && !f->isNull()) n.Data = f->asDate();
    return n;
}

} // namespace

void TDDTForm::FrameDDTTestoButton1ButtonBarcodeVerClick()
{
    TDataModuleLert* dm = ModuloDocumenti();
    const bool vorna = dm->ModelloPers().E(QStringLiteral("VORNA"));
    TFrameVerificaDDT* f = ModoCarico ? FrameDDTCarBarcodeVer1 : vorna ? FrameDDTImballoVer1 : FrameDDTBarcodeVer1;
    const int pagina = ModoCarico ? PaginaCaricoBarcodeVer : vorna ? PaginaImballoVer : PaginaBarcodeVer;
    // Without the check's frame nothing is saved or closed.
    if (!f) {
        Informazione(TestoFinestraNonDisponibile());
        return;
    }
    if (IdDDTCorrente.isEmpty()) return;

    // With locations managed, the rows are saved and every article row
    // must have been given its location first.
    if (!ModoCarico && impostato(dm->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false))) {
        MemorizzaRigheClick();
        if (Stato.RigheModificate) return;   // the save failed and said so
        const QString sql = QStringLiteral(
            "SELECT CODICEARTICOLO,ESTENSIONECODICE\nFROM RIGHEDDT\nWHERE (CODICEDOCUMENTO=:ID)\n"
            "AND (NOTE NOT LIKE '%<TIPOUBICAZIONE=%' OR COALESCE(UBICAZIONE,'')='') AND COALESCE(CODICEARTICOLO,'')!=''");
        const ParametriSql parametri{{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}};
        bool senzaUbicazione = false;
        try {
            TTabXForm* ctx = Contesto();
            ctx->IBTransaction1.startIfNeeded();
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(q, sql, parametri);
            q.open();
            senzaUbicazione = !q.isEmpty();
        } catch (const std::exception& e) {
            SalvaErroreSql(sql, parametri);
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
            return;
        }
        if (senzaUbicazione) {
            Errore(QStringLiteral("Si deve eseguire il PROPONI UBICAZIONI prima di poter fare la VERIFICA BARCODE"));
            return;
        }
    }

    // The rows closed (without the split by locations) under the lock they
    // were opened with, which the check keeps: only a closing step that
    // writes the note lets it go, and the note is then locked again here.
    // The list shows the note as stored: a step that wrote reloaded it.
    const QString id = IdDDTCorrente;
    SaltaSplitUbicazioni = true;
    const bool chiuse = ChiudiRighe(true);
    SaltaSplitUbicazioni = false;
    if (!chiuse || NoteBook->currentIndex() == PaginaTesto) return;
    IdDDTCorrente = id;
    if (IdListaCorrente() != id && !Posiziona(id.toLongLong())) {
        // The note is gone, or the list no longer shows it: nothing to check.
        RilasciaBlocco();
        return;
    }
    if (!BloccoTenuto() && !LockDDT()) {
        if (UltimoBlocco().Esito == TEsitoBlocco::Conflitto)
            Avviso(QStringLiteral("Il documento è in uso da un altro utente: la verifica non è possibile finché non "
                                  "viene rilasciato"));
        else
            Errore(TestoErrore(QStringLiteral("Errore interno durante il blocco del documento"), UltimoBlocco().Errore));
        return;
    }

    TNotaVerifica nota = notaVerifica(QueryLista, id);
    MostraPagina(pagina);
    f->AbilitaControlli(true);
    if (ModoCarico) {
        f->CaricaAnteprimaVerifica(nota);
    } else if (vorna) {
        f->CaricaAnteprimaVerificaVorna(nota);
    } else {
        nota.ChiediRicarica = true;
        f->CaricaAnteprimaVerifica(nota);
    }
}

void TDDTForm::FrameDDTBarcodeVer1ButtonVisualizzaClick()
{
    ValutaMovimentazioneAuto();
    if (MovSuVisualizza && !FrameDDTEdit1_1->CheckScaricato->isChecked()) ScaricaMag(false);
    if (ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun record selezionato"), plat::MsgType::Confirmation, plat::mbOK);
    } else {
        const QString id = IdListaCorrente();
        if (ApriStampaDDT(TModoStampa::Visualizza, id) && FrameDDTBarcodeVer1)
            FrameDDTBarcodeVer1->CaricaColliPkList(id.toLongLong());
    }
    FrameDDTEdit1_1ButtonAggiornaClick();
}

void TDDTForm::FrameDDTBarcodeVer1ButtonFineClick()
{
    TFrameVerificaDDT* f = FrameDDTBarcodeVer1;
    if (!f) return;
    if (f->ModoCartoni() && !f->ControlloEsuberiVyk()) return;
    f->AnnullaFiltro();
    if (!f->ControlloUscita()) return;
    if (f->ModoUbicazioni() == 2) f->RiportaUbicazioni();
    TDataModuleLert* dm = ModuloDocumenti();
    const bool kelv = dm->ModelloPers().Kelv();
    // A packing list that cannot be saved keeps the check open: nothing
    // scanned is lost.
    if (kelv && dm->ValoreTabX(QStringLiteral("AbilitaPackingList"), false) == QLatin1String("1")) {
        if (!f->SalvaDatiPackingListColli()) return;
    } else if (f->ModoCartoni()) {
        if (!f->SalvaDatiPackingListColliVyk()) return;
    }
    if (!kelv) f->SalvaAspettoGriglia();
    if (!IdDDTCorrente.isEmpty()) dm->VerificaSegnalazioniDDT(IdDDTCorrente);
    VaiAlTesto(false);
}

void TDDTForm::FrameDDTBarcodeVer1ButtonVerificaImballoClick()
{
    TFrameVerificaDDT* f = FrameDDTBarcodeVer1;
    if (!f) return;
    if (!FrameDDTImballoVer1) {
        Informazione(TestoFinestraNonDisponibile());
        return;
    }
    f->AnnullaFiltro();
    if (f->ModoUbicazioni() == 2) f->RiportaUbicazioni();
    // The packing check writes on its own: the window's lock goes.
    RilasciaBlocco();
    TNotaVerifica nota = notaVerifica(QueryLista, IdDDTCorrente);
    nota.VerificaBarcode = f;
    MostraPagina(PaginaImballoVer);
    FrameDDTImballoVer1->AbilitaControlli(true);
    FrameDDTImballoVer1->CaricaAnteprimaVerifica(nota);
}

void TDDTForm::FrameDDTImballoVer1ButtonFineClick()
{
    if (FrameDDTImballoVer1 && FrameDDTImballoVer1->ControlloUscita()) VaiAlTesto(false);
}

void TDDTForm::FrameDDTCarBarcodeVer1ButtonFineClick()
{
    if (FrameDDTCarBarcodeVer1 && FrameDDTCarBarcodeVer1->ControlloUscita()) VaiAlTesto(false);
}

bool TDDTForm::UscitaVerificaConsentita()
{
    switch (NoteBook->currentIndex()) {
    case PaginaBarcodeVer:
        if (TFrameVerificaDDT* f = FrameDDTBarcodeVer1) {
            if (!f->ControlloUscita()) return false;
            if (f->ModoCartoni()) f->SalvaDatiPackingListColliVyk();
        }
        return true;
    case PaginaImballoVer:
        if (TFrameVerificaDDT* f = FrameDDTImballoVer1) {
            if (!f->ControlloUscita()) return false;
            TDataModuleLert* dm = ModuloDocumenti();
            if (dm->ModelloPers().Kelv() && dm->ValoreTabX(QStringLiteral("AbilitaPackingList"), false) == QLatin1String("1"))
                return f->SalvaDatiPackingListColli();
        }
        return true;
    case PaginaCaricoBarcodeVer:
        return !FrameDDTCarBarcodeVer1 || FrameDDTCarBarcodeVer1->ControlloUscita();
    default:
        return true;
    }
}

// A program told to quit leaves a check page without its exit: the check
// would ask and store the cartons, which the user did not choose.
bool TDDTForm::canClose()
{
    return (plat::Form::shuttingDown() || UscitaVerificaConsentita()) && TEditorDocumento::canClose();
}

// ---------------------------------------------------------------- rows popup

void TDDTForm::Liberacodicearticolo1Click()
{
    if (FrameDDTTestoEdit1->TableTesto().isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    FrameDDTTestoEdit1->LiberaCodiceArticolo();
}

void TDDTForm::Disabilitatemporaneamenteeccezioni1Click() { Disabilitatemporaneamenteeccezioni1->toggle(); }

// ---------------------------------------------------------------- list page

void TDDTForm::FrameDDTEdit1_1ButtonPrebolleClick()
{
    TDataModuleLert* dm = ModuloDocumenti();
    TRichiestaApertura r;
    r.SlotContesto = dm->SlotContesto;
    r.Padre = this;
    if (!ApriFinestra(Finestre::SegnalazPrebol, r) || !r.Scelto) return;
    const QString id = r.Valori[QStringLiteral("ID")].toString();
    if (id.isEmpty()) return;
    IdDDTCorrente = id;
    // A selected line other than the notices' one gives way to it; with
    // no line selected the list already shows every line.
    QComboBox* combo = FrameDDTEdit1_1->ComboLinea;
    const QString linea = dm->ValoreTabX(QStringLiteral("LineaSegnalazPrebol"), false);
    if (!combo->currentText().isEmpty() && combo->currentText() != linea) {
        const int indice = combo->findText(linea, Qt::MatchExactly);
        if (indice >= 0) {
            combo->setCurrentIndex(indice);
            FrameDDTEdit1_1->ComboLineaSelect();
        }
    }
    if (!Posiziona(id.toLongLong()))
        Avviso(QStringLiteral("Il documento scelto non è presente nell'elenco: controllare la linea e la selezione attiva"));
}

namespace {

// The cartons of the note that hold articles, counted in a transaction of
// its own; -1 after the message when they cannot be read.
int colliConArticoli(TTabXForm* ctx, qint64 id, const QString& linea)
{
    const QString sql = QStringLiteral(
        "SELECT COUNT(DISTINCT C.ID) FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON A.IDCOLLO = C.ID\n"
        "WHERE C.IDDOC = :ID AND C.LINEADOC = :LINEA");
    const ParametriSql parametri{{QStringLiteral("ID"), id}, {QStringLiteral("LINEA"), linea}};
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_nowait")};
    try {
        tr.start();
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, sql, parametri);
        q.open();
        const int n = q.isEmpty() ? 0 : q.field(0)->asInteger();
        q.close();
        tr.commit();
        return n;
    } catch (const std::exception& e) {
        tr.forceEnd();
        SalvaErroreSql(sql, parametri);
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura della packing list"), testo(e)));
        return -1;
    }
}

// The packing list of the list's note printed by the barcode check.
void stampaPackingList(TDDTForm& f, TModoPackingList modo)
{
    if (f.ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un documento"));
        return;
    }
    f.IdDDTCorrente = f.IdListaCorrente();
    QString linea;
    if (plat::Field* c = f.QueryLista.findField(QStringLiteral("LINEA"))) linea = c->asString();
    const qint64 id = f.IdDDTCorrente.toLongLong();
    const int colli = colliConArticoli(f.Contesto(), id, linea);
    if (colli < 0) return;
    if (colli == 0) {
        Avviso(QStringLiteral("Nessuna informazione packing list da stampare"));
        return;
    }
    if (!f.FrameDDTBarcodeVer1) {
        Informazione(TestoFinestraNonDisponibile());
        return;
    }
    f.FrameDDTBarcodeVer1->StampaPackingList(modo, id);
}

} // namespace

void TDDTForm::FrameDDTEdit1_1Stampapackinglist1Click() { stampaPackingList(*this, TModoPackingList::Anteprima); }

void TDDTForm::FrameDDTEdit1_1Stampamultiopzpackinglist1Click()
{
    stampaPackingList(*this, TModoPackingList::MultiOpzione);
}

} // namespace warf
