/*
 * Adds to the invoice window its work on locations and picks: proposing locations, duplicating or
 * splitting rows, and the barcode and packing checks. It takes over signals from the window and
 * edits the window's rows in memory, marking them through TestoModificato; work that needs the
 * stored rows up to date saves them first with righeSalvate. From the barcode page control goes
 * back to the text or on to the packing page, which receives the check rows. The lock is taken on
 * entering the barcode page, let go for packing and taken again on returning to the text.
 */
#include "documents/invoices/picking/PickingFatture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include "documents/core/dialogs/Scelte.h"
#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/CopiaRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/TestoDocumento.h"
#include "documents/core/rows/UbicazioniRighe.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/picking/FrameFattureBarcodeVer.h"
#include "documents/invoices/picking/FrameFattureImballoVer.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "documents/invoices/rows/RigheFatture.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kQuantita = QStringLiteral("QUANTITA");

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Null and empty text come out alike, so a comparison built on this does not see a change from one
// to the other.
QString campo(plat::MemTable& t, const char* nome)
{
    plat::Field& f = t.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString();
}

// A typed quantity with the decimal comma or point; false when it is no number.
bool leggiQuantita(const QString& s, double& valore)
{
    // The point becomes a comma before the Italian reading, so 2.5 and 2,5 are both two and a
    // half. It is never a thousands mark: 1.250 gives 1.25, and 1.250,5 ends up with two commas
    // and is refused.
    QString t = s.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    valore = QLocale(QLocale::Italian).toDouble(t, &ok);
    return ok && !t.isEmpty();
}

} // namespace

TPickingFatture::TPickingFatture(TFattureForm& finestra) : TAiutante(finestra), f_(finestra)
{
    setObjectName(QStringLiteral("PickingFatture"));
    // The pop-up item leaves its "not available" notice; the bar's buttons
    // too, now or when the rows page is made.
    prendi(f_.Mostraubicazioniarticolorigacorrente1, &QAction::triggered,
           &TPickingFatture::Mostraubicazioniarticolorigacorrente1Click);
    if (f_.FrameFattureTestoButton1.Costruito()) CollegaBarra();
    // The window lists its closing steps by name and this helper supplies the work of one of them;
    // if the name changed on one side, the step would not get it.
    for (TPassoChiusura& p : f_.PassiChiusura)
        if (p.Nome == QLatin1String("Split ubicazioni")) p.Esegui = [this] { return ProponiSplitInChiusura(); };

    // Pages 3 and 4, the barcode picking and packing checks, are made when
    // first shown or reached (a helper gone makes nothing).
    const QPointer<TPickingFatture> io(this);
    // Without the notebook page nothing is registered here, and the handlers that open the checks
    // test the frame pointer before using it.
    if (f_.PaginaNotebook(TEditorDocumento::PaginaBarcodeVer)) {
        f_.CostruzioneDifferita(TEditorDocumento::PaginaBarcodeVer, [io] {
            if (io) io->creaVerificaBarcode();
        });
        FrameFattureBarcodeVer1.Differisci([this] { f_.CostruisciPagina(TEditorDocumento::PaginaBarcodeVer); });
    }
    if (f_.PaginaNotebook(TEditorDocumento::PaginaImballoVer)) {
        f_.CostruzioneDifferita(TEditorDocumento::PaginaImballoVer, [io] {
            if (io) io->creaVerificaImballo();
        });
        FrameFattureImballoVer1.Differisci([this] { f_.CostruisciPagina(TEditorDocumento::PaginaImballoVer); });
    }
}

void TPickingFatture::creaVerificaBarcode()
{
    QWidget* pagina = f_.PaginaNotebook(TEditorDocumento::PaginaBarcodeVer);
    auto* v = new TFrameFattureBarcodeVer(pagina);
    FrameFattureBarcodeVer1 = v;
    v->setObjectName(QStringLiteral("FrameFattureBarcodeVer1"));
    if (pagina->layout()) pagina->layout()->addWidget(v);
    // Fields and callbacks come before Inizializza, which already reads Acquisto to choose the
    // rows' table.
    v->Acquisto = f_.Acquisto;
    v->ModuloDocumenti = f_.ModuloDocumenti();
    // The frame locks, unlocks and asks for write permission through these three calls. They hold
    // this helper's address, so they are valid only as long as it lives.
    v->LockFatture = [this] { return f_.LockFatture(); };
    v->ScritturaConsentita = [this] { return f_.ScritturaConsentita(); };
    v->RilasciaBlocco = [this] { f_.RilasciaBlocco(); };
    v->Inizializza();
    // Leaving the page involves the window's other pages, so these two buttons are wired here and
    // not in the frame.
    connect(v->ButtonFine, &QPushButton::clicked, this, plat::guarded([this] { FrameFattureBarcodeVer1ButtonFineClick(); }, &f_));
    connect(v->ButtonVerificaImballo, &QPushButton::clicked, this,
            plat::guarded([this] { FrameFattureBarcodeVer1ButtonVerificaImballoClick(); }, &f_));
}

void TPickingFatture::creaVerificaImballo()
{
    QWidget* pagina = f_.PaginaNotebook(TEditorDocumento::PaginaImballoVer);
    auto* v = new TFrameFattureImballoVer(pagina);
    FrameFattureImballoVer1 = v;
    v->setObjectName(QStringLiteral("FrameFattureImballoVer1"));
    if (pagina->layout()) pagina->layout()->addWidget(v);
    v->ModuloDocumenti = f_.ModuloDocumenti();
    v->RiprendiBlocco = [this] { return f_.LockFatture(); };
    v->ScritturaConsentita = [this] { return f_.ScritturaConsentita(); };
    v->RilasciaBlocco = [this] { f_.RilasciaBlocco(); };
    v->Inizializza();
    connect(v->ButtonFine, &QPushButton::clicked, this, plat::guarded([this] { FrameFattureImballoVer1ButtonFineClick(); }, &f_));
}

// Moves a signal from the window to this helper. The null slot removes every connection of that
// signal to f_, without which one click could run both handlers; connections to other receivers
// stay.
template <class Mittente, class Segnale>
void TPickingFatture::prendi(Mittente* mittente, Segnale segnale, void (TPickingFatture::*h)())
{
    QObject::disconnect(mittente, segnale, &f_, nullptr);
    connect(mittente, segnale, this, plat::guarded([this, h] { (this->*h)(); }, &f_));
}

// To be called only once the bar exists, because its pointer is used directly.
void TPickingFatture::CollegaBarra()
{
    TFrameFattureTestoButton* b = f_.FrameFattureTestoButton1.Costruito();
    prendi(b->ButtonProponiUbicazioni, &QPushButton::clicked,
           &TPickingFatture::FrameFattureTestoButton1ButtonProponiUbicazioniClick);
    prendi(b->ButtonDuplica, &QPushButton::clicked, &TPickingFatture::FrameFattureTestoButton1ButtonDuplicaClick);
    prendi(b->ButtonBarcodeVer, &QPushButton::clicked, &TPickingFatture::FrameFattureTestoButton1ButtonBarcodeVerClick);
}

plat::MemTable& TPickingFatture::righe() { return f_.FrameFattureTestoEdit1->Righe(); }

// Any value but empty and 0 counts as on here. The duplicate dialog opens for exactly 1, so with 2
// the barcode check asks for located rows while the duplicate button copies at once.
bool TPickingFatture::gestioneUbicazioni() const
{
    const QString g = f_.ModuloDocumenti()->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false).trimmed();
    return !g.isEmpty() && g != QLatin1String("0");
}

// Closes the row being typed, then saves if anything changed. The flag still set afterwards is the
// sign that the save did not go through, and callers must stop on false, or they would go on from
// outdated stored rows.
bool TPickingFatture::righeSalvate()
{
    ChiudiRigaInCorso(righe());
    if (!f_.TestoModificato) return true;
    f_.MemorizzaRigheClick();
    return !f_.TestoModificato;
}

// ---------------------------------------------------------------- location proposal

bool TPickingFatture::righeScrivibili()
{
    // No notice is given here on refusal, unlike for a read-only text.
    if (!f_.ScritturaConsentita()) return false;
    if (!f_.TestoSolaLettura()) return true;
    Avviso(QStringLiteral("Testo in sola lettura"));
    return false;
}

void TPickingFatture::FrameFattureTestoButton1ButtonProponiUbicazioniClick()
{
    if (f_.IDDocumento.isEmpty() || !righeScrivibili()) return;
    plat::MemTable& t = righe();
    // The proposal reads the stored rows: pending changes go first.
    if (!righeSalvate()) return;
    TDataModuleLert* dm = f_.ModuloDocumenti();
    TDataModuleWarf* mag = dm->ModuloMagazzino;
    TDocumentoProposta doc;
    doc.TabellaRighe = f_.TabellaRighe;
    doc.ColonnaLegame = QStringLiteral("CODICEFATTURA");
    doc.ColonnaQuantita = kQuantita;
    doc.Id = f_.IDDocumento;
    doc.Carico = f_.Acquisto;
    doc.Impostazioni = LeggiImpostazioniUbicazioni([mag](const QString& n) { return mag->ValoreTabX(n, false); });
    TTabXForm* ctx = f_.Contesto();
    QLabel* avanzamento = f_.FrameFattureTestoEdit1->LabelElaborazione;
    avanzamento->setText(QStringLiteral("Assegnazione Ubicazioni in corso ..."));
    // repaint draws at once; the proposal keeps the interface thread busy, and an ordinary update
    // would show the text too late.
    avanzamento->repaint();
    int senza = 0;
    try {
        // Fills in doc.Magazzino, which the next line needs: the current warehouse's opening is
        // already at hand, while another warehouse takes a lookup.
        dm->MagazzinoLinea(QString(), f_.TabellaTestata, f_.IDDocumento, doc.Magazzino);
        doc.Apertura = doc.Magazzino == mag->MagazzinoCorrente ? mag->IDAperturaCorrente : dm->AperturaMagazzino(doc.Magazzino);
        senza = ProponiUbicazioni(ctx->IBDatabase1, ctx->IBTransaction1, doc, t);
    } catch (const std::exception& e) {
        // The rows' controls are enabled again by the proposal itself.
        avanzamento->clear();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la proposta delle ubicazioni"), testoEccezione(e)));
        return;
    }
    // Set only after a proposal that succeeded, so that the next save writes the locations now
    // held in the memory rows.
    f_.TestoModificato = true;
    if (senza > 0)
        Avviso(QStringLiteral("Sono rimaste ") + QString::number(senza) + QStringLiteral(" righe senza ubicazione"));
    avanzamento->setText(QStringLiteral("Assegnazione Ubicazioni completata"));
}

void TPickingFatture::Mostraubicazioniarticolorigacorrente1Click()
{
    if (f_.IDDocumento.isEmpty()) return;
    plat::MemTable& t = righe();
    ChiudiRigaInCorso(t);
    const bool solaLettura = f_.TestoSolaLettura();
    // Location and note are joined into one text and compared again after the dialog, so closing
    // it without a change leaves the invoice unmarked, while going from location A1 to B2 marks
    // it.
    const QString prima = t.isEmpty() ? QString() : campo(t, "UBICAZIONE") + QLatin1Char('|') + campo(t, "NOTE");
    MostraUbicazioniRigaCorrente(
        &f_, *f_.ModuloDocumenti(), t, f_.TabellaTestata, f_.TabellaRighe, f_.IDDocumento,
        [this, solaLettura] {
            // A read-only invoice shows its locations and keeps them.
            if (solaLettura) return false;
            return righeSalvate();
        },
        QStringLiteral("CODICEFATTURA"), kQuantita);
    // The location chosen is a change of the rows, saved with them.
    if (!t.isEmpty() && campo(t, "UBICAZIONE") + QLatin1Char('|') + campo(t, "NOTE") != prima) f_.TestoModificato = true;
}

// ---------------------------------------------------------------- duplicate and split

void TPickingFatture::FrameFattureTestoButton1ButtonDuplicaClick()
{
    plat::MemTable& t = righe();
    // A first row still being inserted may not show in isEmpty, so the state is looked at too.
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (!righeScrivibili()) return;
    const QString g = f_.ModuloDocumenti()->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
    if (g != QLatin1String("1")) {
        Duplica();
        return;
    }
    int scelta = 0;
    QString quantita;
    {
        // The inner block destroys the dialog before any row is touched; the choice and the typed
        // quantity are copied out first.
        TDDTDuplicaForm d(&f_);
        if (d.showModal() != plat::mrOk) return;
        scelta = d.ItemIndex();
        quantita = d.EditQuantita->text();
    }
    // Index 0 duplicates, 1 splits by the typed quantity, and whatever else splits by picks.
    switch (scelta) {
    case 0: Duplica(); break;
    case 1: Splitta(quantita); break;
    default: SplittaUbicazioni(); break;
    }
}

namespace {

// The copy of the current row as `copia` says, its amount its own, posted.
void copia(TFattureForm& f, TCopiaRiga c, const std::function<void(plat::MemTable&)>& completa)
{
    TFrameFattureTestoEdit* r = f.FrameFattureTestoEdit1;
    plat::MemTable& t = r->Righe();
    t.disableControls();
    // The destructor enables the controls again on an exception too, so the grid is not left
    // frozen by a failed copy.
    struct Riabilita {
        plat::MemTable& t;
        ~Riabilita() { t.enableControls(); }
    } riabilita{t};
    c.CodiceCliForScrivibile = true;
    c.NuovaRiga = [r] { r->NuovaRiga(); };
    c.InserimentoRiga = [r] { r->InserimentoRiga(); };
    DuplicaRigaCorrente(r->Testo()->Righe(), c);
    // Runs after the copy and before the amount is worked out, so that the amount takes in the
    // quantity set here.
    if (completa) completa(t);
    r->Testo()->Righe().ImportoNonContato();
    r->CalcolaImportoRiga();
    t.post();
    f.TestoModificato = true;
}

// The columns a copy never shares with its row: two rows never name one
// stock movement or one serial.
QStringList collegamentiUnici() { return {QStringLiteral("RIFMOVMAG"), QStringLiteral("SERIALE")}; }

} // namespace

void TPickingFatture::Duplica()
{
    plat::MemTable& t = righe();
    ChiudiRigaInCorso(t);
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    TCopiaRiga c;
    // The quantity is left out, so a duplicate does not repeat the goods of its row.
    c.Escluse = QStringList{QStringLiteral("NRIGA"), QStringLiteral("RIFMOVORD"), kQuantita} + collegamentiUnici();
    c.SubitoDopo = true;
    copia(f_, c, {});
}

// Divides the current row in two whose quantities add up to the old one: 10 with a part of 4
// leaves 6 on the row and puts 4 on the copy.
void TPickingFatture::Splitta(const QString& quantita)
{
    plat::MemTable& t = righe();
    ChiudiRigaInCorso(t);
    if (t.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    double parte = 0;
    // Checked before the row is edited, so a text that is no number changes nothing.
    if (!leggiQuantita(quantita, parte)) {
        Avviso(QStringLiteral("Specificare una quantità numerica valida"));
        return;
    }
    const double totale = t.fieldByName(kQuantita).isNull() ? 0 : t.fieldByName(kQuantita).asFloat();
    t.edit();
    t.fieldByName(kQuantita).setValue(totale - parte);
    // The amount has to follow the reduced quantity before the post stores the row.
    f_.FrameFattureTestoEdit1->CalcolaImportoRiga();
    t.post();
    TCopiaRiga c;
    // RIFMOVORD is copied to the new part here, while a plain duplicate leaves it out.
    c.Escluse = QStringList{QStringLiteral("NRIGA"), kQuantita} + collegamentiUnici();
    c.SubitoDopo = true;
    // The copy comes without a quantity because the column is excluded above, and gets its part
    // here.
    copia(f_, c, [parte](plat::MemTable& r) { r.fieldByName(kQuantita).setValue(parte); });
}

// Excludes the same columns as Duplica but does not post the row, work out its amount or pause the
// controls; an empty table is passed over without a notice.
void TPickingFatture::CopiaRigaPerSeriale()
{
    plat::MemTable& t = righe();
    ChiudiRigaInCorso(t);
    if (t.isEmpty()) return;
    TFrameFattureTestoEdit* r = f_.FrameFattureTestoEdit1;
    TCopiaRiga c;
    c.Escluse = QStringList{QStringLiteral("NRIGA"), QStringLiteral("RIFMOVORD"), kQuantita} + collegamentiUnici();
    c.CodiceCliForScrivibile = true;
    c.NuovaRiga = [r] { r->NuovaRiga(); };
    c.InserimentoRiga = [r] { r->InserimentoRiga(); };
    DuplicaRigaCorrente(r->Testo()->Righe(), c);
    f_.TestoModificato = true;
}

// ---------------------------------------------------------------- split by picks

void TPickingFatture::SplittaUbicazioni()
{
    if (f_.IDDocumento.isEmpty() || !righeScrivibili()) return;
    plat::MemTable& t = righe();
    // What was typed is stored before the split, so a failure in the later save does not take it
    // along.
    if (!righeSalvate()) return;
    TDataModuleLert* dm = f_.ModuloDocumenti();
    const bool acquisto = f_.Acquisto;
    TOpzioniSplit opzioni;
    opzioni.ColonnaQuantita = kQuantita;
    opzioni.AvvisoBreveNonIntere = true;
    // The amount goes through a callback because purchase and sales invoices have calculations of
    // their own. A result that converts to false carries the notice to show, and the rows stay as
    // they were.
    const TEsitoSplit esito = SplitRighePerPick(
        RigheDellaTabella(t),
        [dm, acquisto](long double prezzo, long double quantita, long double s1, long double s2, long double s3) {
            return acquisto ? dm->ImportoRigaFattureCar(prezzo, quantita, s1, s2, s3)
                            : dm->ImportoRigaFatture(prezzo, quantita, s1, s2, s3);
        },
        dm->ModuloMagazzino->Decimali, opzioni);
    if (!esito) {
        Avviso(esito.Avviso);
        f_.Riblocca();
        return;
    }
    // The new rows replace the old ones in memory and go to the archive in
    // one save: the NUMERATA marks are stored with them or not at all.
    f_.InserimentoRigheAbilitato = true;
    // Clears the flag even when the replacement throws. The block below ends before the save, so
    // insertion is enabled for the replacement alone.
    struct Fine {
        TFattureForm& f;
        ~Fine() { f.InserimentoRigheAbilitato = false; }
    };
    {
        Fine fine{f_};
        SostituisciRighe(t, esito.Righe);
    }
    // righeSalvate has left the flag clear, so it is set again for the save to find the new rows
    // as a change.
    f_.TestoModificato = true;
    f_.MemorizzaRigheClick();
    f_.Riblocca();
}

// Returns true on every path: declining the split, or a split that is refused, does not keep the
// invoice from closing.
bool TPickingFatture::ProponiSplitInChiusura()
{
    if (f_.SaltaVerificaUbicazioni || f_.Acquisto || f_.IDDocumento.isEmpty() || f_.TestoSolaLettura() ||
        !gestioneUbicazioni())
        return true;
    plat::MemTable& t = righe();
    ChiudiRigaInCorso(t);
    if (!SplitDaProporre(RigheDellaTabella(t))) return true;
    if (Conferma(QStringLiteral("Procedo con Duplica/Splitta ubicazioni?"))) SplittaUbicazioni();
    return true;
}

// ---------------------------------------------------------------- barcode check

void TPickingFatture::FrameFattureTestoButton1ButtonBarcodeVerClick()
{
    if (f_.Acquisto || f_.IDDocumento.isEmpty() || !FrameFattureBarcodeVer1) return;
    // Copied because closing the rows can change the window's ID, which is put back below before
    // the lock is asked for.
    const QString id = f_.IDDocumento;
    if (gestioneUbicazioni()) {
        // A read-only text is not saved and goes straight to the test on its stored rows.
        if (!f_.TestoSolaLettura() && !righeSalvate()) return;
        TTabXForm* ctx = f_.Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // One row is enough to refuse: it looks for an article row whose note lacks the
        // TIPOUBICAZIONE tag or whose location is empty. Rows without an article code are not
        // tested.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 CODICEARTICOLO FROM ") + f_.TabellaRighe +
                              QStringLiteral(" WHERE CODICEFATTURA = :ID AND (COALESCE(NOTE, '') NOT LIKE "
                                             "'%<TIPOUBICAZIONE=%' OR COALESCE(UBICAZIONE, '') = '') AND "
                                             "COALESCE(CODICEARTICOLO, '') <> ''"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        const bool senza = !q.eof();
        q.close();
        if (senza) {
            Errore(QStringLiteral("Si deve eseguire il PROPONI UBICAZIONI prima di poter fare la VERIFICA BARCODE"));
            return;
        }
    }
    // Keeps ProponiSplitInChiusura from offering the split while the rows close; cleared right
    // after, so that an ordinary close can offer it again.
    f_.SaltaVerificaUbicazioni = true;
    const bool chiuse = f_.ChiudiRighe();
    f_.SaltaVerificaUbicazioni = false;
    if (!chiuse) return;
    f_.AggiornaLista(id);
    f_.IDDocumento = id;
    f_.LockFatture();
    f_.MostraPagina(TEditorDocumento::PaginaBarcodeVer);
    // Comes before the load: it judges ButtonSalva by the mode left from the previous check, and a
    // load that succeeds then sets the button for the new one.
    FrameFattureBarcodeVer1->AbilitaControlli(true);
    FrameFattureBarcodeVer1->CaricaAnteprimaVerifica(id);
}

void TPickingFatture::FrameFattureBarcodeVer1ButtonFineClick()
{
    TFrameFattureBarcodeVer* v = FrameFattureBarcodeVer1;
    // The filter is lifted first, so a user who chooses to stay sees the whole table with the rows
    // still missing.
    v->AnnullaFiltro();
    if (!v->ControlloUscita()) return;
    // By class this is when the picks reach the notes; by article they are stored by ButtonSalva
    // alone, and leaving writes nothing.
    if (v->ModalitaVerifica == 2) v->RiportaUbicazioni();
    v->AbilitaControlli(false);
    f_.VaiAlTesto();
    f_.LockFatture();
}

// ---------------------------------------------------------------- packing check

void TPickingFatture::FrameFattureBarcodeVer1ButtonVerificaImballoClick()
{
    TFrameFattureBarcodeVer* v = FrameFattureBarcodeVer1;
    TFrameFattureImballoVer* imballo = FrameFattureImballoVer1;
    if (!v || !imballo || f_.Acquisto) return;
    v->AnnullaFiltro();
    // Going on to packing does not ask about unfinished picks, as ButtonFine does, but writes them
    // by class in the same way.
    if (v->ModalitaVerifica == 2) v->RiportaUbicazioni();
    // Taken from the frame and not from the window, as it names the invoice whose check rows are
    // handed over.
    const QString id = v->IDDocumento;
    QString linea, data, numero;
    try {
        TTabXForm* ctx = f_.Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT LINEA, DATADOCUMENTO, NDOCUMENTO FROM FATTURE WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        // An invoice that is not found leaves the three texts empty, and the packing page still
        // opens.
        if (!q.eof()) {
            linea = q.field(0)->isNull() ? QString() : q.field(0)->asString().trimmed();
            data = q.field(1)->isNull() ? QString() : q.field(1)->asDate().toString(QStringLiteral("dd/MM/yyyy"));
            numero = q.field(2)->isNull() ? QString() : q.field(2)->asString().trimmed();
        }
        q.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura della fattura"), testoEccezione(e)));
        // The page has not changed yet, so after an error the user is still on the barcode check
        // with its controls enabled.
        return;
    }
    // The lock is released while the packing page is open.
    try {
        // An error here is ignored and does not stop the move to the packing page.
        f_.Transazione2.restart();
    } catch (const std::exception&) {
    }
    v->AbilitaControlli(false);
    f_.MostraPagina(TEditorDocumento::PaginaImballoVer);
    imballo->AbilitaControlli(true);
    // The packing page receives the check rows as they stand in memory, so it gets units counted
    // by article even if they were not saved.
    imballo->CaricaAnteprimaVerifica(id, linea, data, numero, v->TabBarcodeVer, v->ModalitaVerifica == 2);
}

void TPickingFatture::FrameFattureImballoVer1ButtonFineClick()
{
    TFrameFattureImballoVer* imballo = FrameFattureImballoVer1;
    // Asked before anything changes, so a user who stays keeps the page and its controls as they
    // were.
    if (!imballo->ControlloUscita()) return;
    imballo->AbilitaControlli(false);
    f_.VaiAlTesto();
    // Packing ran without the lock, so it is asked for again once the text is back in view.
    f_.LockFatture();
}

} // namespace warf
