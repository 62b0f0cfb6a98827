#pragma once
// The equivalent-article windows as the article register and the document
// editors reach them (the openers "GestioneEquivalenze" and
// "SegnalazioneEquivalenze"); filled when the module library loads.
namespace warf {

void RegistraAperturaEquivalenze();

} // namespace warf
