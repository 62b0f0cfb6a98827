/*
 * Connects the buttons of the receipt rows frame to the article register, price list, suppliers,
 * history, VAT codes and phrases, and adds gifts, kit explosion and the information panel.
 * Handlers check first whether the receipt can be used or changed, then pass the frame's rows,
 * fields and callbacks to the shared row functions. Articles picked in the register or the price
 * list come back through agganciaPerCodice, which fills the fields and runs the frame's own hook.
 * The frame's controls must exist before construction, since missing buttons are skipped and not
 * connected later.
 */
#include "documents/receipts/rows/RicercheRigheCorrisp.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <memory>

#include "articles/register/MagForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/InfoArticoloRiga.h"
#include "documents/core/rows/RicercheArticoloRiga.h"
#include "documents/core/rows/RicercheRiga.h"
#include "documents/core/rows/RigheKit.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// The Enter sequence is linked last, and only if the frame already has one; otherwise
// CollegaSequenza has to be called again once it exists.
TRicercheRigheCorrisp::TRicercheRigheCorrisp(TFrameCorrispTestoEdit& frame) : TAiutante(frame), f_(frame)
{
    // Each step runs guarded with the frame as parent. Using this object as the connection's
    // context ends the connections when it is destroyed.
    auto collega = [this](QPushButton* b, std::function<void()> passo) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded(std::move(passo), &f_));
    };
    collega(f_.ButtonCodiceArticolo, [this] { ButtonCodiceArticoloClick(); });
    collega(f_.ButtonAnaMag, [this] { ButtonAnaMagClick(); });
    collega(f_.ButtonListino, [this] { ButtonListinoClick(); });
    collega(f_.ButtonFornAlt, [this] { ButtonFornAltClick(); });
    collega(f_.ButtonStoricoArt, [this] { ButtonStoricoArtClick(); });
    collega(f_.ButtonCodIVA, [this] { ButtonCodIVAClick(); });
    // The index is captured by value and passed on from 1: the third button has i = 2, calls
    // PersButtonClick(3) and reads CodiciFrasi[2].
    for (int i = 0; i < 6; ++i) collega(f_.PersButton[i], [this, i] { PersButtonClick(i + 1); });
    CollegaSequenza();
}

// Can be repeated, as it just replaces the handler. The result of CercaDistinta is dropped here,
// so the sequence does not learn whether a kit was exploded.
void TRicercheRigheCorrisp::CollegaSequenza()
{
    if (TSequenzaInvio* q = f_.Sequenza())
        q->CercaDistinta = [this] { plat::runGuarded([this] { CercaDistinta(); }, &f_); };
}

// Also true while the rows or the document module are missing, so code past this check may
// dereference both without testing them again.
bool TRicercheRigheCorrisp::solaLettura() const { return !f_.Testo() || !f_.ModuloDocumenti || f_.SolaLettura; }

bool TRicercheRigheCorrisp::senzaRighe() { return SenzaRighe(f_.Righe(), &f_); }

bool TRicercheRigheCorrisp::bloccato() { return ArticoloBloccato(f_.EditCodiceArticolo->readOnlySetting(), &f_); }

// Not a silent test: when the row has no article it also shows the warning, so call it only in
// answer to a user's command.
bool TRicercheRigheCorrisp::senzaArticolo()
{
    if (!campo("CODICEARTICOLO").isEmpty()) return false;
    plat::messageDlg(QStringLiteral("Nessun articolo agganciato in questa riga"), plat::MsgType::Warning, plat::mbOK, 0,
                     &f_);
    return true;
}

QString TRicercheRigheCorrisp::campo(const char* colonna) const { return CampoRigaCorrente(f_.Righe(), colonna); }

// Returns false both when there is no article hook and when the hook refuses the article. The row
// to be written must already be the current one.
bool TRicercheRigheCorrisp::agganciaPerCodice(const QString& codice, const QString& estensione)
{
    if (!f_.ArticoloRiga()) return false;
    // The hook reads the code as the fields show it, and the freeze follows
    // the row being written, not the row the command started from.
    {
        // Signals stay blocked until both fields are set, so no change handler sees the new code
        // beside the old extension. The inner block ends before the hook, which therefore runs
        // with signals restored.
        const QSignalBlocker distacco(f_.EditCodiceArticolo), distaccoEst(f_.EditEstCod);
        if (f_.EditCodiceArticolo->text() != codice) f_.EditCodiceArticolo->setText(codice);
        if (f_.EditEstCod->text() != estensione) f_.EditEstCod->setText(estensione);
    }
    f_.EditNRigaChange();
    return f_.AgganciaArticolo();
}

void TRicercheRigheCorrisp::aggancia(const std::map<QString, QVariant>& scelta)
{
    ArticoloSceltoInRiga(
        f_.Righe(), f_.EditCodiceArticolo, scelta,
        [this](const QString& c, const QString& e) { return agganciaPerCodice(c, e); },
        [this] {
            // Goes through the handler set on the sequence, so the kit step keeps its guard;
            // without a sequence no kit is exploded.
            if (TSequenzaInvio* q = f_.Sequenza(); q && q->CercaDistinta) q->CercaDistinta();
        });
}

// ---------------------------------------------------------------- article register

void TRicercheRigheCorrisp::ButtonCodiceArticoloClick()
{
    if (solaLettura() || senzaRighe() || bloccato()) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*f_.ModuloDocumenti, &f_, QStringLiteral("SettaPerRicerca"), campo("CODICEARTICOLO"),
                                campo("ESTENSIONECODICE"), true, v))
        return;
    aggancia(v);
}

void TRicercheRigheCorrisp::ButtonAnaMagClick()
{
    // Opens on read-only receipts too, hence the narrower check here and the full one after the
    // choice.
    if (!f_.Testo() || !f_.ModuloDocumenti) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*f_.ModuloDocumenti, &f_, QStringLiteral("ConsultazioneConRitorna"),
                                campo("CODICEARTICOLO"), campo("ESTENSIONECODICE"), false, v))
        return;
    // A read-only receipt only looks; a frozen code is told once the
    // register is closed.
    if (solaLettura() || bloccato()) return;
    aggancia(v);
}

// ---------------------------------------------------------------- price list, suppliers, history

void TRicercheRigheCorrisp::ButtonListinoClick()
{
    if (solaLettura() || senzaRighe()) return;
    TListinoRiga s;
    s.Righe = &f_.Testo()->Righe();
    s.Modulo = f_.ModuloDocumenti;
    s.Genitore = &f_;
    s.Codice = f_.EditCodiceArticolo;
    s.UltimoCodice = f_.UltimoCodice;
    // The freeze is handed over as a callback instead of being tested up front, so a frozen code
    // does not by itself keep the list from opening.
    s.Bloccato = [this] { return bloccato(); };
    s.Aggancia = [this](const QString& c, const QString& e) { return agganciaPerCodice(c, e); };
    s.CalcolaImporto = [this] { f_.CalcolaImportoRiga(); };
    ArticoloDaListinoRiga(s);
}

void TRicercheRigheCorrisp::ButtonFornAltClick()
{
    if (!f_.ModuloDocumenti || senzaArticolo()) return;
    TDataModuleBase* magazzino = f_.ModuloDocumenti->ModuloMagazzino;
    // The pointer owns the form although the frame is its parent, so it is destroyed on return,
    // shown or not.
    std::unique_ptr<TMagForm> w(TMagForm::CreateConModulo(&magazzino, &f_));
    // Only for reading: the row does not change.
    if (w->ConsultazioneFornAlt(campo("CODICEARTICOLO"), campo("ESTENSIONECODICE"), QString())) w->showModal();
}

void TRicercheRigheCorrisp::ButtonStoricoArtClick()
{
    if (!f_.ModuloDocumenti || !f_.Testo()) return;
    // The history also opens on a read-only receipt; that state is passed along as an argument.
    PrezzoStoricoInRiga(f_.Righe(), *f_.ModuloDocumenti, &f_, f_.Testo()->CodiceCliente, false, solaLettura(),
                        [this] { f_.CalcolaImportoRiga(); });
}

// ---------------------------------------------------------------- VAT code

void TRicercheRigheCorrisp::ButtonCodIVAClick()
{
    if (solaLettura() || senzaRighe()) return;
    ScegliCodIvaRiga(f_.Righe(), *f_.ModuloDocumenti, f_.EditCodIVA, f_.ModuloDocumenti->Contesto(), false);
}

// ---------------------------------------------------------------- phrases, gifts

void TRicercheRigheCorrisp::PersButtonClick(int n)
{
    // With four phrases configured, buttons 5 and 6 do nothing.
    if (solaLettura() || n < 1 || n > f_.CodiciFrasi.size()) return;
    plat::MemTable& t = f_.Righe();
    // The row being edited is posted before the position at the end of the rows is worked out and
    // the phrase written.
    if (t.isEditing()) t.post();
    // Cut at the 50 characters the description shows.
    RiportaFrase(f_.ScritturaRighe(), f_.CodiciFrasi[n - 1], InCodaAlleRighe(t), QStringLiteral("CORRISP"),
                 f_.Testo()->IDCorrisp, TModoFrase::TaglioCampo, 50);
}

void TRicercheRigheCorrisp::AggiungiOmaggio()
{
    if (solaLettura()) return;
    // The namespace is needed: unqualified, the name would find this method, which takes no
    // arguments.
    warf::AggiungiOmaggio(f_.ScritturaRighe());
}

// ---------------------------------------------------------------- kit explosion

bool TRicercheRigheCorrisp::CercaDistinta()
{
    TTestoCorrisp* t = f_.Testo();
    TArticoloRiga* articolo = f_.ArticoloRiga();
    // This check must precede the use of t below, since solaLettura covers the null case.
    if (solaLettura() || !articolo) return false;
    // Heads take the customer's habitual VAT code, else the kit's own.
    TKitDaEditore e = KitDaCampi(f_.ModuloDocumenti, f_, QString(), *f_.EditCodiceArticolo, *f_.EditEstCod,
                                 *f_.EditQuantita, *f_.EditDataDoc, t->CodiceCliente, t->AgenteTestata, t->CodIvaAbituale);
    e.PrezzoFascia = [articolo](const QString& fascia, const QString& codice, const QString& estensione,
                                const QString& quantita, const QString& agente) {
        return articolo->PrezzoArticoloFascie(fascia, codice, estensione, quantita, agente);
    };
    // The kit price is spread over the components by their bill values;
    // the last one takes the rounding, so that they add up to the kit.
    e.Ripartizione = distinta::TRipartizioneKit::Proporzionale;
    // The fiscal printer reads the heads back: "0" stands for no extension.
    e.EstensioneZeroNoScarico = true;
    // "SOLO DISTINTA" keeps the row and writes the whole bill at spread prices.
    e.SoloDistintaRipartita = true;
    e.AgganciaPerCodice = [this](const QString& codice, const QString& estensione) {
        return agganciaPerCodice(codice, estensione);
    };
    e.Scrittura = f_.ScritturaRighe();
    // Every component row is filled by the receipt's hook.
    e.Articolo = articolo;
    return EsplodiKitRigaCorrente(e);
}

// ---------------------------------------------------------------- information panel

void TRicercheRigheCorrisp::DecodificaInfo()
{
    if (f_.TimerInfo) f_.TimerInfo->Ferma();
    // Cleared before the early returns, so an emptied code does not leave the previous article's
    // data on the panel.
    f_.AzzeraInfo();
    TTestoCorrisp* t = f_.Testo();
    if (!t || !f_.ModuloDocumenti || !f_.ModuloDocumenti->ModuloMagazzino) return;
    if (f_.EditCodiceArticolo->text().trimmed().isEmpty()) return;
    // Warehouse and opening are kept per receipt: moving over ten rows of one receipt reads them
    // once, unless the warehouse came back empty. The id is stored after the read, so a read that
    // throws is tried again.
    if (idInfo_ != t->IDCorrisp || magazzinoInfo_.isEmpty()) {
        MagazzinoInfoRiga(*f_.ModuloDocumenti, QStringLiteral("CORRISP"), t->IDCorrisp, magazzinoInfo_, aperturaInfo_);
        idInfo_ = t->IDCorrisp;
    }
    TRichiestaInfoRiga r;
    r.Codice = f_.EditCodiceArticolo->text();
    r.Estensione = f_.EditEstCod->text();
    r.Parte = t->CodiceCliente;
    r.Magazzino = magazzinoInfo_;
    r.Apertura = aperturaInfo_;
    // The look-up runs on the rows' own transaction, which must be set by now and is started if
    // idle.
    plat::Transaction& tr = *t->Righe().Transazione();
    tr.startIfNeeded();
    if (DecodificaInfoRiga(f_, *t->Righe().Database(), tr, *f_.ModuloDocumenti->ModuloMagazzino, r, &f_)) ++LettureInfo;
}

} // namespace warf
