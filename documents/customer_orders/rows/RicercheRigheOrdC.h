#pragma once
// The look-ups of the customer-order row editor and the rows they write:
// the article register (by code, by second code, as a consultation with or
// without return), the supplier price list with the article created from
// it, the alternative suppliers, the VAT code, the amount that gives the
// first discount; the carton and size-grid articles of the "KELV2012"
// model, the linked article asked after the hook-up and the customer's
// price exceptions of the row's article. Rows are written through the row
// core (StrumentiRiga.h, CartoniRighe.h); every click is guarded.
#include <QObject>
#include <QString>
#include <QVariant>
#include <map>

#include "documents/core/rows/CartoniRighe.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/editor/Aiutante.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TFrameOrdCTestoEdit;

// The hook kinds (TTipoAggancio, TipoAggancioArt) are the row core's
// (CartoniRighe.h).

class TRicercheRigheOrdC : public TAiutante {
    Q_OBJECT
public:
    // Connects the frame's look-up buttons and hooks the linked article and
    // the exception check into the frame's article steps.
    explicit TRicercheRigheOrdC(TFrameOrdCTestoEdit& frame);
    ~TRicercheRigheOrdC() override;

    TScritturaRighe Scrittura();

    // ---- Row writers.
    TTipoAggancio GetTipoAggancioArt(const QString& codice, const QString& tipoArticolo, const QString& taglia);
    void AgganciaArtCartone(const QString& codiceCartone, double prezzo);
    // The quick size dialog (Finestre::InsRapidoArtTaglie) for the grid;
    // nothing when it is not confirmed.
    void AgganciaArtTaglie(const QString& codice, const QString& taglia, double prezzo);
    // The linked article of the current row: its whole quantity asked, the
    // parent row takes it, the linked article is appended with it. True
    // when the code field is empty or a linked row was written.
    bool AgganciaArticoloColl(const QString& codice, const QString& estensione);
    // The customer's exceptions of the current row's article, shown when
    // there are any; the user may switch them off for the order.
    void CercaEccArtCorrente();
    // Switched off by the user in the exceptions window, or by the window's
    // menu item; the exception check then does nothing.
    bool EccezioniDisabilitate = false;
    // Told when the user switched the exceptions off in their window.
    std::function<void()> EccezioniDisabilitateDaUtente;

    // ---- Click handlers.
    void ButtonCodiceArticoloClick();
    void ButtonCodiceArticoloCliForClick();
    void ButtonListinoClick();
    void ButtonAnaMagClick();
    void ButtonFornAltClick();
    void ButtonCodIVAClick();
    void ButtonImportoClick();

private:
    bool senzaRighe();
    bool articoloBloccato();
    bool solaLettura() const;
    QString tabX(const QString& nome) const;
    QString campo(const char* colonna) const;
    bool scegliArticolo(const QString& modo, std::map<QString, QVariant>& valori, bool preimpostata);
    // Hooks the chosen article to the current row (and its second code).
    void aggancia(const QString& codice, const QString& estensione, const QVariant& codice2 = QVariant());
    void agganciaScelto(const std::map<QString, QVariant>& v, double prezzo);

    TFrameOrdCTestoEdit& f_;
};

} // namespace warf
