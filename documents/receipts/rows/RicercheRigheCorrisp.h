#pragma once
// The buttons of the receipt rows editor that bring an article, a VAT code
// or rows into the receipt from elsewhere: the article search and register,
// the supplier price list, alternative suppliers, the customer's article
// history, the VAT-code search, the six phrase buttons, the gift row and
// the kit explosion of the typed article. The shared steps are the row
// core's (RicercheArticoloRiga.h, RicercheRiga.h, SceltaRiga.h,
// StrumentiRiga.h, RigheKit.h); every click is guarded and refused on a
// read-only receipt.
#include <QObject>
#include <QString>
#include <QVariant>
#include <map>

#include "documents/core/editor/Aiutante.h"

namespace warf {

class TFrameCorrispTestoEdit;

class TRicercheRigheCorrisp : public TAiutante {
    Q_OBJECT
public:
    // Connects the frame's buttons; the kit explosion goes into the
    // frame's Enter sequence (CollegaSequenza, again after each set-up).
    explicit TRicercheRigheCorrisp(TFrameCorrispTestoEdit& frame);
    void CollegaSequenza();

    void ButtonCodiceArticoloClick();
    void ButtonAnaMagClick();
    void ButtonListinoClick();
    void ButtonFornAltClick();
    void ButtonStoricoArtClick();
    void ButtonCodIVAClick();
    // Phrase button `n` (1 to 6): the n-th phrase after the current row (or
    // at the end from the last row); nothing when there are fewer phrases.
    void PersButtonClick(int n);
    // "Aggiungi omaggio abbinato ad articolo corrente".
    void AggiungiOmaggio();
    // The kit typed on the current row exploded (false: none, or refused).
    bool CercaDistinta();
    // The information panel for the typed article (TimerInfo's step).
    void DecodificaInfo();
    int LettureInfo = 0;

private:
    bool solaLettura() const;
    bool senzaRighe();
    bool bloccato();
    bool senzaArticolo();
    QString campo(const char* colonna) const;
    // The article chosen (CODICE, ESTENSIONE) written into the current row
    // and hooked; then the kit explosion.
    void aggancia(const std::map<QString, QVariant>& scelta);
    bool agganciaPerCodice(const QString& codice, const QString& estensione);

    TFrameCorrispTestoEdit& f_;
    // The warehouse of the receipt's line and its opening, read once per receipt.
    QString idInfo_, magazzinoInfo_, aperturaInfo_;
};

} // namespace warf
