// Locations of a note's rows: the proposal, the location list of the
// current row, the split by picks and the location dialog. The algorithms
// are the row core's (UbicazioniRighe.h); here the note's warehouse and
// opening, the rows' save and the lock around them.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/UbicazioniRighe.h"
#include "documents/core/tags/TagUbicazioni.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/editor/DDTUbicazioneDialog.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Links the note editor to the row core's location algorithms. The row commands check that a note
// is loaded and its rows exist, close the row being typed, then hand the in-memory table to the
// core. Proposal and split start from stored rows, so both pass through righeSalvate and stop when
// it fails; the location list receives the same step as a callback. Stato.RigheModificate marks
// rows that differ from the archive, and Riblocca follows salvaRighe wherever rows are saved here.
// The offer made on closing runs the same split as the command.
QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// PopupTesto must exist by now. A second call would add both entries again, since nothing here
// looks for earlier ones.
void TDDTForm::collegaUbicazioni()
{
    // The rows bar's proposal comes with the rows page.
    auto voce = [this](const char* nome, const QString& testoVoce, void (TDDTForm::*h)()) {
        QAction* a = PopupTesto->addAction(testoVoce);
        a->setObjectName(QString::fromLatin1(nome));
        // The form is also the connection's context, so Qt drops the connection with it and the
        // captured pointer is not used afterwards.
        connect(a, &QAction::triggered, this, plat::guarded([this, h] { (this->*h)(); }, this));
        return a;
    };
    Mostraubicazioniarticolorigacorrente1 =
        voce("Mostraubicazioniarticolorigacorrente1", QStringLiteral("Mostra ubicazioni articolo riga corrente"),
             &TDDTForm::Mostraubicazioniarticolorigacorrente1Click);
    Duplicasplittatuttodocdopobarcodever1 =
        voce("Duplicasplittatuttodocdopobarcodever1", QStringLiteral("Duplica/splitta tutto doc dopo barcode ver."),
             &TDDTForm::Duplicasplittatuttodocdopobarcodever1Click);
}

void TDDTForm::Split(const QString& separatore, const QString& testo, QStringList& lista)
{
    lista = tagnote::Split(separatore, testo);
}

// True means the archive holds what the table shows: either nothing was pending and no write took
// place, or the save succeeded. Callers must give up on false.
bool TDDTForm::righeSalvate(plat::MemTable& t)
{
    // The flag is tested only after the open row is closed, so a change recorded by the closing
    // still leads to a save.
    chiudiRigaInCorso(t);
    if (!Stato.RigheModificate) return true;
    const bool salvate = salvaRighe();
    // The save's result is kept in a variable so that Riblocca also runs when salvaRighe returns
    // false.
    Riblocca();
    return salvate;
}

void TDDTForm::FrameDDTTestoButton1ButtonProponiUbicazioniClick()
{
    if (IdDDTCorrente.isEmpty() || TestoSolaLettura() || !Righe()) return;
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    // The proposal reads the stored rows: pending changes go first.
    if (!righeSalvate(t)) return;
    TDataModuleLert* dm = ModuloDocumenti();
    TDataModuleWarf* mag = dm->ModuloMagazzino;
    TDocumentoProposta doc;
    doc.TabellaRighe = TabellaRigheDDT;
    doc.Id = IdDDTCorrente;
    doc.Carico = ModoCarico;
    doc.Impostazioni = LeggiImpostazioniUbicazioni([mag](const QString& n) { return mag->ValoreTabX(n, false); });
    TTabXForm* ctx = Contesto();
    QLabel* avanzamento = FrameDDTTestoEdit1->LabelElaborazione;
    avanzamento->setText(QStringLiteral("Assegnazione Ubicazioni in corso ..."));
    // setText only schedules a paint, which would wait until this handler returns; repaint draws
    // the text before the long work starts.
    avanzamento->repaint();
    int senza = 0;
    try {
        dm->MagazzinoLinea(QString(), TabellaTestataDDT, IdDDTCorrente, doc.Magazzino);
        // Depends on the warehouse that the line above has just filled in. The current warehouse's
        // opening is already held by the module; for another one it has to be asked for.
        doc.Apertura = doc.Magazzino == mag->MagazzinoCorrente ? mag->IDAperturaCorrente : dm->AperturaMagazzino(doc.Magazzino);
        senza = ProponiUbicazioni(ctx->IBDatabase1, ctx->IBTransaction1, doc, t);
    } catch (const std::exception& e) {
        // Removes the progress text, so that a failed run does not look as if it were still going
        // on.
        avanzamento->clear();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la proposta delle ubicazioni"), testoEccezione(e)));
        return;
    }
    // With 3 rows left over the user reads "Sono rimaste 3 righe senza ubicazione"; with 0 there
    // is no message. The completion text below appears in both cases.
    if (senza > 0)
        Avviso(QStringLiteral("Sono rimaste ") + QString::number(senza) + QStringLiteral(" righe senza ubicazione"));
    avanzamento->setText(QStringLiteral("Assegnazione Ubicazioni completata"));
}

void TDDTForm::Mostraubicazioniarticolorigacorrente1Click()
{
    if (IdDDTCorrente.isEmpty() || !Righe()) return;
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    chiudiRigaInCorso(t);
    // Read once before the list opens and captured by value, so the callback keeps the answer
    // valid at that moment.
    const bool solaLettura = TestoSolaLettura();
    MostraUbicazioniRigaCorrente(this, *ModuloDocumenti(), t, TabellaTestataDDT, TabellaRigheDDT, IdDDTCorrente,
                                 [this, &t, solaLettura] {
                                     // A read-only note shows its locations and keeps them.
                                     if (solaLettura) return false;
                                     return righeSalvate(t);
                                 });
}

void TDDTForm::SplittaUbicazioni()
{
    if (IdDDTCorrente.isEmpty() || TestoSolaLettura() || !Righe()) return;
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    if (!righeSalvate(t)) return;
    TDataModuleLert* dm = ModuloDocumenti();
    const bool carico = ModoCarico;
    // The core computes the complete new row list first. Amounts of split rows go through the
    // lambda because incoming and outgoing notes use different formulas.
    const TEsitoSplit esito = SplitRighePerPick(
        RigheDellaTabella(t),
        [dm, carico](long double prezzo, long double quantita, long double s1, long double s2, long double s3) {
            return carico ? dm->ImportoRigaDDTCar(prezzo, quantita, s1, s2, s3)
                          : dm->ImportoRigaDDT(prezzo, quantita, s1, s2, s3);
        },
        dm->ModuloMagazzino->Decimali);
    // A refusal arrives before the table is emptied, so the rows stay in place and only the core's
    // notice is shown.
    if (!esito) {
        Avviso(esito.Avviso);
        return;
    }
    // The new rows replace the old ones in memory and go to the archive in
    // one save: the NUMERATA marks are stored with them or not at all.
    t.disableControls();
    // Marks the refill as a load rather than typing. It has to be cleared on both ways out,
    // together with the disabled controls.
    Stato.CaricamentoRighe = true;
    try {
        FrameDDTTestoEdit1->Righe()->Svuota();
        const QStringList nomi = t.fieldNames();
        for (const QVariantMap& r : esito.Righe) {
            t.append();
            for (const QString& n : nomi) {
                // The result rows are keyed by upper-case names, hence toUpper. A field without a
                // key keeps the value that append gave it.
                const auto v = r.constFind(n.toUpper());
                if (v != r.constEnd()) t.fieldByName(n).setValue(*v);
            }
            t.post();
        }
    } catch (...) {
        // Restores the flag and the controls before passing the error on; otherwise the form would
        // remain in its loading state.
        Stato.CaricamentoRighe = false;
        t.enableControls();
        throw;
    }
    Stato.CaricamentoRighe = false;
    t.enableControls();
    if (!t.isEmpty()) t.first();
    // Set by hand because the whole content was replaced: the rows count as pending until they are
    // stored.
    Stato.RigheModificate = true;
    salvaRighe();
    Riblocca();
}

void TDDTForm::ProponiSplitInChiusura()
{
    if (SaltaSplitUbicazioni || ModoCarico || IdDDTCorrente.isEmpty() || TestoSolaLettura() || !Righe()) return;
    const QString gestione = ModuloDocumenti()->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
    // An empty setting and "0" both mean that locations are not managed, so closing goes on
    // without a question.
    if (gestione.isEmpty() || gestione == QLatin1String("0")) return;
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    chiudiRigaInCorso(t);
    // The user is asked only if the rows give a reason for it. Nothing is returned, so the caller
    // cannot tell a refusal from a completed split.
    if (!SplitDaProporre(RigheDellaTabella(t))) return;
    if (Conferma(QStringLiteral("Procedo con Duplica/Splitta ubicazioni?"))) SplittaUbicazioni();
}

void TDDTForm::FrameDDTTestoButton1ButtonUbicazioneClick()
{
    QString magazzino;
    ModuloDocumenti()->MagazzinoLinea(QString(), TabellaTestataDDT, IdDDTCorrente, magazzino);
    if (magazzino.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Impossibile determinare il magazzino corrente.\rVerificare la configurazione della linea o se "
                              "l'utente corrente ha un magazzino di riferimento"));
        return;
    }
    TDDTUbicazioneDialogForm d(this, magazzino, ModuloDocumenti());
    d.SetUbicazione(UbicazioneCorrente);
    // Cancel leaves the previous location untouched, while OK with a blank text clears it.
    if (d.showModal() == plat::mrOk) UbicazioneCorrente = d.GetUbicazione().trimmed();
}

void TDDTForm::FrameDDTTestoEdit1ButtonUbicazioniClick() { FrameDDTTestoEdit1->Comandi()->ButtonUbicazioniClick(); }

} // namespace warf
