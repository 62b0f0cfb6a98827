#pragma once
// The stock movements register (MOVMAG) of the current warehouse: browse,
// create, correct and delete movements by hand. Every store and delete
// recalculates the progressive row of the articles concerned, so that
// PROGMAG follows the movements.
#include "warehouse/windows/movimenti/Movimenti.h"

namespace warf {

class TMovMagForm;

// The list page's frame.
class TFrameMovMagEdit1 : public TFrameMovimentiEdit1 {
    Q_OBJECT
public:
    TFrameMovMagEdit1(const TSchemaMovimenti& schema, QWidget* parent = nullptr);
    QPushButton* ButtonImportUbicaz;
    QPushButton* ButtonHelpImport;        // "?"
    void AbilitaControlli(bool on) override;
};

// The edit page's frame.
class TFrameMovMagEdit2 : public TFrameMovimentiEdit2 {
    Q_OBJECT
public:
    TFrameMovMagEdit2(const TSchemaMovimenti& schema, QWidget* parent = nullptr);
};

// Whether a user profile may change stock movements: up to 100, or any
// profile whose number ends in 9 (the others browse only).
bool ProfiloModificaMovimenti(int profilo);

// The bodies of ShowMovMagFormX and ShowMovOrdFormX.
int ApriMovMagFormX(int utente, int idFinestra);
int ApriMovOrdFormX(int utente, int idFinestra);

// The table, causals and fields of the stock movements.
TSchemaMovimenti SchemaMovMag();

class TMovMagForm : public TFinestraMovimenti {
    Q_OBJECT
public:
    explicit TMovMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TMovMagForm() override;

    TFrameMovMagEdit1* FrameMovMagEdit1_1;
    TFrameMovMagEdit2* FrameMovMagEdit2_1;
    TZynGrid* GridMovMag() const { return Griglia; }

    // The load and unload causal codes, read at start.
    QStringList CausaliCarico, CausaliScarico;
    // The row's background: load and unload causals.
    QColor ColoreCella(const QModelIndex& i) const;

    // "Import &Ubicaz.": the file chosen (ScegliFile when set, for tests),
    // imported, the list reopened on the same movement.
    std::function<QString()> ScegliFile;
    void ImportUbicazioniClick();

    // The first step of a command that changes movements, by the window's
    // own rule: false, after the refusal, unless the user may change them.
    bool ModificaMovimentiConsentita();

protected:
    // The stock movements edit for the profiles ending in 9 too.
    bool ApplicaDiritti(const TDirittiUtente& d) override;
    std::unique_ptr<TInsMovimentoForm> CreaDialogo() override;
};

} // namespace warf
