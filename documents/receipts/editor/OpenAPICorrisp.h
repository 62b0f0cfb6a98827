#pragma once
// The retail-receipt window's side of the electronic receipts: the send of
// the list's current receipt to the service and the refresh of its status,
// then, on request, of every pending receipt of the selected line. Each
// runs on a fresh no-wait transaction of the company archive that is
// committed after the service was called (a refusal of the service too) and
// rolled back when the flow stops before; the list then shows the result.
class QPushButton;

namespace warf {

class TCorrispForm;

// Sends the list's current receipt; true when the service took it.
bool ScontrinoOpenAPI(TCorrispForm& form);
// Refreshes the current receipt's status; true when the check of the other
// pending receipts may follow.
bool AggStatusScOpenAPISingolo(TCorrispForm& form);
// Refreshes, after the question, every pending receipt (sent, status "new",
// "retry" or "submitted") of the line selected in the list, of every line
// when none is.
bool AggStatusScOpenAPIMassivo(TCorrispForm& form);
// "Agg. status scontr.": the current receipt, then the others.
void FrameCorrispEdit1_1ButtonAggStatusScontrClick(TCorrispForm& form);
// Binds "Agg. status scontr." of the list frame to the window (a command
// that writes: disabled for a read-only user).
void CollegaAggStatusScontr(TCorrispForm& form);

} // namespace warf
