#pragma once
// The verification frames of the transport-note editor's pages (the
// barcode picking check, the packing check, the barcode check of incoming
// notes) as the editor sees them. The picking subsystem builds them through
// the page entries of the registry (Finestre::VerificaBarcodeDDT, ...); the
// editor finds each on its page, hands it the note's context and runs its
// Fine, preview and page-switch buttons. A page whose entry is not
// registered stays empty and its commands say that the window is missing.
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

namespace plat {
class DataSource;
}

namespace warf {

class TDataModuleLert;
class TTabXForm;

namespace Finestre {
// The notices of the open pre-bills ("Segnalazione pre-bolle"), modal,
// owned by Padre, on the caller's context: Scelto on OK with
// Valori["ID"], the ID of the note chosen in it.
inline const QString SegnalazPrebol = QStringLiteral("SegnalazPrebol");
} // namespace Finestre

class TFrameVerificaDDT;

// The note a verification frame loads.
struct TNotaVerifica {
    qint64 Id = 0;
    QString Linea, Numero;
    QDate Data;
    // The barcode check asks before it reloads a situation saved earlier.
    bool ChiediRicarica = false;
    // The packing check entered from the barcode check: the frame whose
    // check table it takes over (null otherwise).
    TFrameVerificaDDT* VerificaBarcode = nullptr;
};

// The packing-list prints of the barcode check.
enum class TModoPackingList { Anteprima = 0, MultiOpzione = 2 };

class TFrameVerificaDDT : public QWidget {
    Q_OBJECT
public:
    explicit TFrameVerificaDDT(QWidget* parent = nullptr) : QWidget(parent) {}

    // Set by the editor once the frame is on its page: the call context,
    // the documents data module, the kind, the rows table, and the note
    // lock the frame takes again after its own writes.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;
    bool ModoCarico = false;
    plat::DataSource* SourceTesto = nullptr;
    std::function<bool()> LockDDT;
    std::function<void()> RilasciaDDT;

    // The note was taken by another user between two writes (or the user
    // reads only): the check counts but writes nothing.
    bool SolaLettura = false;

    // The frame's buttons the editor handles; null when the frame has none.
    QPushButton* ButtonFine = nullptr;
    QPushButton* ButtonVisualizza = nullptr;
    QPushButton* ButtonVerificaImballo = nullptr;

    virtual void Inizializza() {}
    virtual void AbilitaControlli(bool abilita) {}
    // Loads the note into the check.
    virtual void CaricaAnteprimaVerifica(const TNotaVerifica& nota) = 0;
    // The packing check of the "VORNA" model, entered without the barcode
    // check.
    virtual void CaricaAnteprimaVerificaVorna(const TNotaVerifica& nota) { CaricaAnteprimaVerifica(nota); }
    // True when the page may be left (the frame asks the user itself).
    virtual bool ControlloUscita() = 0;

    // ---- The barcode check
    // The check counts cartons.
    virtual bool ModoCartoni() const { return false; }
    // 2: the picked locations live in the check table and go into the rows
    // (RiportaUbicazioni) before the rows are used again.
    virtual int ModoUbicazioni() const { return 0; }
    // False (after its message) when an article was scanned beyond the
    // note's quantity.
    virtual bool ControlloEsuberiVyk() { return true; }
    // The check table shown whole again, the location-type choice on its
    // third item when it is shown.
    virtual void AnnullaFiltro() {}
    // The picked locations of the check table written into the rows' notes.
    virtual void RiportaUbicazioni() {}
    // The packing list of the check saved; false after the frame's message.
    virtual bool SalvaDatiPackingListColli() { return true; }
    virtual bool SalvaDatiPackingListColliVyk() { return true; }
    // The check grid's columns kept for the user (under the situation of
    // the kind and of the location-type choice).
    virtual void SalvaAspettoGriglia() {}
    // The carton pickers reloaded for the note.
    virtual void CaricaColliPkList(qint64 id) {}
    // The note's packing list printed (or previewed).
    virtual void StampaPackingList(TModoPackingList modo, qint64 id) {}

protected:
    // Around a write of the check: the editor's lock let go, and taken
    // again; when another user took the note meanwhile the user is told
    // once and the check turns read-only (false).
    void RilasciaNota();
    bool RibloccaNota();
    // False, after its message, while the check is read-only.
    bool Scrivibile();
};

} // namespace warf
