#pragma once
// What the supplier-order row editor does around the article hook and for
// the rows as a whole: the code-change chain and the linked article of a
// hooked article, the carton and size-grid articles of the "KELV2012"
// model picked in the look-ups, the information panel of the row's
// article, the supplier's price exceptions, the production and serial tags
// and the second unit written into the row's notes, the pallet count, free
// text and free goods, a discount on every row and the checks of the
// stored order run before the rows page closes. Rows are written through
// the row core (StrumentiRiga.h, CartoniRighe.h); every click is guarded.
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

#include "documents/core/rows/CartoniRighe.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/editor/Aiutante.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace plat {
class Database;
}

namespace warf {

class TDataModuleLert;
class TFrameOrdFTestoEdit;
class TRitardoDecodifica;

// The checks of the stored rows of a supplier order ("ControlloTestoDoc1"
// to "5" and "8"), one warning whose lines end in CR; true when all passed
// or the user goes on (`chiedi`), false otherwise. Raises plat::DbError.
bool ControlliTestoDocOrdF(plat::Database& db, TDataModuleLert& dm, const QString& id, bool chiedi);

class TAssistenzaRigheOrdF : public TAiutante {
    Q_OBJECT
public:
    explicit TAssistenzaRigheOrdF(TFrameOrdFTestoEdit& frame);
    ~TAssistenzaRigheOrdF() override;

    // The tag buttons, "UDM 2", "Applica sconto" and the pallet label, for
    // the frame to place.
    QGridLayout* CreaControlli();
    // Once the frame's typing is prepared: the article steps, the timers,
    // the Enter walk's exception check and the buttons.
    void Prepara();

    QPushButton *ButtonCodiceArticolo2 = nullptr, *ButtonCodiceArticolo3 = nullptr, *ButtonCodiceArticolo4 = nullptr,
                *ButtonSerialeNote = nullptr, *ButtonUDM2 = nullptr, *ButtonApplicaSconto = nullptr;
    QLabel* LabelNumeroPallet = nullptr;
    TRitardoDecodifica *TimerInfo = nullptr, *TimerNumeroPallet = nullptr;
    // "AbilitaTagBrivon" at preparation.
    bool TagBrivonAbilitato = false;
    // A chain replacement is hooking its article.
    bool CatenaInCorso = false;
    // The supplier's exceptions are off for the window (set here when the
    // user switched them off, or by the window's menu item).
    bool EccezioniDisabilitate = false;
    std::function<void()> EccezioniDisabilitateDaUtente;

    TScritturaRighe Scrittura();

    // ---- Around the hook.
    bool AgganciaCatena();
    // The linked article of the current row: its whole quantity asked, the
    // row takes it, the linked article follows at the end with it; the row
    // stays current. True also when there is nothing to check.
    bool AgganciaArticoloColl(const QString& codice, const QString& estensione);
    TTipoAggancio GetTipoAggancioArt(const QString& codice, const QString& tipoArticolo, const QString& classe5);
    // A picked article of the look-ups: true when it was a carton or a size
    // grid written here, false when it is hooked plainly by the caller.
    bool AgganciaScelto(const std::map<QString, QVariant>& valori);
    void AgganciaArtCartone(const QString& codiceCartone);
    void AgganciaArtTaglie(const QString& codice, const QString& griglia);
    void DecodificaInfo();
    void CercaEccArtCorrente();

    // ---- Tools.
    void ButtonCodiceArticolo2Click();   // "...ART"
    void ButtonCodiceArticolo3Click();   // "...FIN"
    void ButtonCodiceArticolo4Click();   // "...LAV"
    void ButtonSerialeNoteClick();       // "...SER"
    void ButtonUDM2Click();
    void TimerNumeroPalletTimer();
    void RiportaTesto(const QString& testo, bool dopo, bool aCapo);
    void AggiungiOmaggio();
    void ButtonApplicaScontoClick();
    bool ControlliTestoDoc(const QString& id, bool chiedi);

private:
    bool solaLettura() const;
    bool senzaRighe(const QString& messaggio);
    QString tabX(const QString& nome, bool perUtente = false) const;
    QString campo(const char* colonna) const;
    void aggiungiTag(const QString& tag);
    void tagArticolo(bool finito);
    void collegaPulsanti();

    TFrameOrdFTestoEdit& f_;
};

} // namespace warf
