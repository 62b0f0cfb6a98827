#pragma once
// The everyday commands around the current article of the register's detail
// page: the article recalculation, the jumps to the previous and replacing
// article, the recently saved articles, the search on the code column,
// deactivation, the direct change of description and location (profile
// 102), the stock in the alternative company and the article's QR code.
//
// Each command is a function of the window so that tests run it as the
// button or the menu item does; CollegaComandiArticolo wires them to the
// detail frame's controls. No exception leaves them.
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TMagForm;
class TFrameMagEdit1;
class TDataModuleWarf;
// The location choice "Modifica ubicazione" (TUbicazioneMagForm) is in
// UbicazioniArticolo.h with the location list.

// "Modifica descrizione": the two descriptions of one article (50
// characters each); the caller writes them on OK.
class TDescrizioneMagForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TDescrizioneMagForm(QWidget* owner = nullptr);
    QPushButton* ButtonDescrizione;
    QLineEdit* EditDescrizione1;
    QLineEdit* EditDescrizione2;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};

// Connects the commands to the window's detail frame; called once by the
// window's set-up.
void CollegaComandiArticolo(TMagForm* f);
// The commands that write are disabled with a read-only profile, as the
// record commands are.
void DisabilitaComandiArticolo(TMagForm* f);

// "Elabora Art.": price histories, base-discount sale price, progressives.
void ElaboraArticolo(TMagForm& f);
// The jump to the previous (false) or replacing (true) article.
void VaiAArticoloCollegato(TMagForm& f, bool sostituente);
// "Vai a": fills the submenu from the recent articles (hidden when none).
void PreparaMenuVaiA(TMagForm& f);
// Item n (0-based) of "Vai a": the list stands on that article when the
// active selection shows it.
void VaiAArticoloRecente(TMagForm& f, int indice);
// "&Cod. Art. 1": the grid's search on the CODICE column, when shown.
void CercaSuColonnaCodice(TMagForm& f);
void RendiNonAttivo(TMagForm& f);
void ModificaDescrizione(TMagForm& f);
void ModificaUbicazione(TMagForm& f);
void QuantitaDittaAlternativa(TMagForm& f);
// "Mostra ubicazioni articolo".
void MostraUbicazioniArticolo(TMagForm& f);
// "Immagini": the image window on the article's picture name.
void Immagini(TMagForm& f);
// Viewers and tools of higher subsystems, reached through the openers'
// registry ("Finestra non disponibile" while none is registered).
void ApriNote(TMagForm& f);
void ApriFotoArticolo(TMagForm& f);
void CercaSeriali(TMagForm& f);
void ListiniNettiInEvidenza(TMagForm& f);
void WizardProdottoFinito(TMagForm& f);
// "Gestione equivalenze": the equivalent-article wizard on the current
// article; after OK the list without its search, standing on the article
// the wizard returned (by the ID selection with "ForzaOrdIDDescAnaMag").
void GestioneEquivalenze(TMagForm& f);

// The QR code of the article shown (code followed by extension), cleared
// when no code is shown; and its copy to the clipboard.
void LoadQRCode(TFrameMagEdit1& fr);
void CopiaQRCode(TFrameMagEdit1& fr);

} // namespace warf
