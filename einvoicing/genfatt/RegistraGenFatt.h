#pragma once
// The deferred invoicing window as the invoice editor reaches it: the
// opener of FinestreFatture::GenFatt() in the registry of openers.
namespace warf {

// Registers the opener. The request's Codice is the invoice, SlotModulo its
// documents data module, Valori["Acquisto"] the purchase flag, Padre the
// owner; the window is shown modally and freed before the answer (Scelto
// when it closed after a complete transfer).
void RegistraGenFatt();

} // namespace warf
