#pragma once
// The field buttons and look-ups of the invoice rows editor: the article
// register (search, consultation with return, second code of purchase
// rows), the supplier price list, alternative suppliers, the article
// history, the VAT code and the second-unit quantity. Each writes into the
// current row and hands a chosen article to the editor's hook-up; the
// shared steps are the row core's (RicercheArticoloRiga.h, RicercheRiga.h,
// StrumentiRiga.h). Every click is guarded.
#include <QObject>
#include <QString>

#include "documents/core/editor/Aiutante.h"

namespace warf {

class TFrameFattureTestoEdit;

class TRicercheRigheFatture : public TAiutante {
    Q_OBJECT
public:
    // Connects the frame's buttons.
    explicit TRicercheRigheFatture(TFrameFattureTestoEdit& frame);

    void ButtonCodiceArticoloClick();
    void ButtonCodiceArticoloCliForClick();
    void ButtonCodIVAClick();
    void ButtonListinoClick();
    void ButtonAnaMagClick();
    void ButtonFornAltClick();
    void ButtonStoricoArtClick();
    void ButtonUDM2Click();

private:
    bool solaLettura() const;
    bool senzaRighe();
    bool bloccato();
    bool senzaArticolo();
    QString campo(const char* colonna) const;
    QString tabX(const char* nome) const;
    // The chosen article written into the current row and hooked; then the
    // kit explosion.
    void aggancia(const QString& codice, const QString& estensione);

    TFrameFattureTestoEdit& f_;
};

} // namespace warf
