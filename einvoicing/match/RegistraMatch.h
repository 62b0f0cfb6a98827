#pragma once
// The matching window as the invoice editor reaches it: the opener of
// FinestreFatture::MatchFatture() in the registry of openers.
namespace warf {

// Registers the opener. The request's Codice is the purchase invoice (an
// empty one: the editor's list is empty), SlotModulo its documents data
// module, Padre the owner. The invoice is looked for first; the window is
// shown modally and freed before the answer.
void RegistraMatchFatture();

} // namespace warf
