#pragma once
// The journal window on the ledger of an account, as the lower windows
// reach it through the registry of openers (framework/ui/register).

namespace warf {

// Fills the entry Finestre::PartitaForm.
void RegistraAperturaPartitario();

} // namespace warf
