#pragma once
// What a user's security profile allows: the one rule every window that
// writes asks once when it opens. No other code compares profile numbers.
#include <QString>

namespace warf {

class TTabXForm;

enum class TLivelloAccesso {
    Modifica,            // 100 or less
    SolaLettura,         // above 100
    SolaLetturaStretta,  // above 200: prices and discounts hidden as well
};

struct TDirittiUtente {
    int Profilo = 0;
    TLivelloAccesso Livello = TLivelloAccesso::Modifica;

    bool SolaLettura() const { return Livello != TLivelloAccesso::Modifica; }
    bool Stretta() const { return Livello == TLivelloAccesso::SolaLetturaStretta; }
    // Profile 102: read-only with the purchase and average costs left out.
    bool CostiNascosti() const { return Profilo == 102; }
    // Costs are hidden from every read-only profile, their columns dropped
    // from lists only by 102.
    bool NascondiCosti() const { return SolaLettura(); }
    // The profile's decimal text ends in 9: the exceptions the stock
    // movements (editable) and the document price hiding make for it.
    bool FinisceIn9() const { return Profilo % 10 == 9; }
    // The stock movement window edits for full profiles and for those
    // ending in 9 (109, 199).
    bool ModificaMovimenti() const { return !SolaLettura() || FinisceIn9(); }
};

TDirittiUtente DirittiDaProfilo(int profilo);
// The rights of the context's user, read from the user database; a failed
// read counts as profile 0, as the profile reader does.
TDirittiUtente DirittiUtente(TTabXForm* contesto);

// The refusal of a write command reached by a read-only user.
extern const QString kUtenteNonAbilitato;
// Shows the refusal when `d` is read-only; true when writing is allowed.
bool VerificaModifica(const TDirittiUtente& d);

} // namespace warf
