#pragma once
// "Simula ordine rapido": an agent's virtual order (a customer order of
// the agents' portal mode) split into rows of quantity 1, given a free
// serial unit of its warehouse on every row, and then committed into
// production in one go: a portal session carrying its serials, confirmed
// at once into a new order on the warehouse's production series with the
// virtual order's prices, its stock committed, the document robot run, and
// the virtual order marked "<PASSATO IN PRODUZIONE>".
//
// A serial is never given to two virtual orders: a unit counts as taken
// when it is on a row of another order of the same series not yet passed
// to production, or held by a live portal session; the rows are given their
// units after the mark of each article (a lock row of `SEMAFORI`, taken no
// wait), so that a station giving units of the same article meanwhile
// writes nothing. The simulation's split, header and units are committed
// once as it ends. The session of the commit is written whole or not at
// all, on the virtual order's header taken first, so that a second commit
// of the same order is refused; when its confirmation fails the session is
// removed again, and the order can be committed once the cause is mended.
#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace warf {

class TDataModuleLert;
class TInfoElabForm;
class TTabXForm;

class TSimulaOrdineRapidoForm : public TFinestraDialogo {
    Q_OBJECT
public:
    // The virtual order `idOrdine` on the caller's context, with a
    // documents data module of its own. Raises plat::DbError when the
    // archive cannot be read.
    TSimulaOrdineRapidoForm(QWidget* owner, TTabXForm** slotContesto, const QString& idOrdine);
    ~TSimulaOrdineRapidoForm() override;

    // The virtual order and what the form read of it.
    QString IdOrdine, CodiceCliente, Note, Linea, TipoDocumento, Agente, NDocumento;
    QDate DataDocumento;
    // The warehouse of the order's series (set by the simulation), the
    // session last written, the missing-serial switch of the last simulation.
    QString Magazzino, IdSessione;
    bool SerialeMancante = false;
    // "CompilAutoImpOrdVirt" not 0: every question answered Yes.
    bool Automatico = false;
    // "AbilitaSemaforiSituazioni" = "1".
    bool SemaforiSituazioni = false;

    QPushButton *ButtonSimulaImpegno, *ButtonImpegna, *ButtonChiudi, *ButtonAgente;
    QPlainTextEdit* MemoRiepilogo;
    QLineEdit* EditAgente;
    QCheckBox* CheckBoxRibaltaAgente;

    // The message of the first opening check that applies; empty when the
    // window may open.
    QString ControlliApertura();
    void RibaltaAgente();
    void ButtonSimulaImpegnoClick();
    void ButtonImpegnaClick();
    // Writes the session of the virtual order (IdSessione); false after the
    // message, with nothing written.
    bool GeneraOrdineWeb();
    // Runs the document robot of the commitment of `tipoDocumento` for the
    // virtual order.
    void GestisciAzimo(const QString& tipoDocumento);
    // Stores the agent field and the check box.
    void FormClose();

    TDataModuleLert* Documenti() const { return dm_.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    TTabXForm* ctx() const { return *slot_; }
    bool domanda(const QString& testo, bool avviso = false);
    void memo(const QString& testo);
    // The main transaction started afresh (a simulation commits once as it
    // ends, the commit step by step), so that the reads see what others
    // committed.
    void rinfresca();
    void leggiOrdine();
    void simula();
    void passiSimulazione();
    // Commits what the simulation's steps kept; on failure says so, with
    // nothing saved.
    void confermaSimulazione();
    // The split of the rows of more than one piece, planned (nothing
    // written); false after the message when a quantity is not whole.
    bool pianificaDivisione();
    // How far the split moves row `nriga` up.
    int spostamento(int nriga) const;
    // Writes the planned split and the units given to the rows (by their
    // numbers after the split) as one part; false after the message.
    bool scriviRighe(const std::map<int, QString>& seriali);
    bool completaTestata();
    bool assegnaSeriali(TInfoElabForm& progresso);
    bool impegna();
    // The session of a commit whose confirmation failed, removed whole.
    void annullaSessione();

    // A row to split: its number, pieces and the amount of one piece.
    struct RigaDivisa {
        int nriga = 0, pezzi = 0;
        double importo = 0;
    };
    std::vector<RigaDivisa> divisione_;
    TTabXForm** slot_;
    std::unique_ptr<TDataModuleLert> dm_;
    bool controllato_ = false;
};

// Registers the window as the opener of FinestreOrdC::SimulaOrdineRapido
// (Codice the virtual order's ID).
void RegistraSimulaOrdineRapido();

} // namespace warf
