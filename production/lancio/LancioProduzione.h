#pragma once
// The producibility check and the launch of a production into stock, bill
// of materials mode: the products of a launch with the components their
// bills need, each product's status, then the unload of the components and
// the load of the ready products, with the stock recalculated, as one unit
// on a transaction of its own taken with a no-wait lock on the launch row.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace warf {

class TTabXForm;

struct ComponenteProduz {
    QString Codice, Estensione;
    double Quantita = 0;   // per unit of the product
};

struct ProdottoProduz {
    QString Articolo, Estensione, Descrizione1, Descrizione2;
    double QProd = 0, QPres = 0;
    int Status = 0;   // 0 "Da verificare", 1 "Pronto", 2 "Non pronto"
    int NRigaDoc = 0, NRigaProduz = 0;
    QVariant Valore;  // the unit value of the load (NULL: 0)
    std::vector<ComponenteProduz> Distinta;   // as read at verification
};

struct ArticoloVerifica {
    QString Articolo, Estensione, PrimaDescrizione;
    double QRich = 0, QDisp = 0;
    QString ArticoloProd, EstensioneProd, Tipo;   // Tipo "F" with a bill of its own, else "C"
};

struct VerificaLancio {
    qint64 Codice = 0;
    int Magazzino = 0, IdApertura = 0;
    QDate Data;
    std::vector<ProdottoProduz> TabProduz;
    std::vector<ArticoloVerifica> TabMemArticoli, TabMemDaElim, TabMemArtBase;
};

// The available stock of an article (code, extension) in the verification's
// warehouse and opening up to the launch date.
using QuantitaPresente = std::function<double(const QString& codice, const QString& estensione)>;

// The reference opening of a warehouse: the IDAPERTURA of its newest
// APERTUREMAG row by DATAAPERTURA, 0 when it has none.
int DeterminaApeRif(TTabXForm* ctx, int magazzino);

// Fills TabProduz and TabMemArticoli of the launch `v.Codice` read on the
// context's database (committed data): the components of every product's
// bill (its extension, or "0"), quantities multiplied by the product's, added
// up per component; products without a bill go to TabMemDaElim.
void PopolaVerifica(TTabXForm* ctx, VerificaLancio& v, const QuantitaPresente& presente);

// Gives every product of status 0 its status: 2 when a component's stock is
// below the requirement (unless `negativoAmmesso`), the missing components
// listed in TabMemArtBase; 1 otherwise.
void VerificaProduzione(VerificaLancio& v, bool negativoAmmesso);

// The launch of the ready products: false with the message to show when it
// is refused or a step fails, and then nothing is written.
bool LanciaProduzione(TTabXForm* ctx, const VerificaLancio& v, QString& messaggio);

// The launch "Ann. Prod." cancels: the highest code among the launched
// ones; 0 when none is launched.
qint64 UltimoLancioEffettuato(TTabXForm* ctx);

// The cancel of a launch: its movements (INFO1 "RIFL" + code) and its
// products' serials deleted, the stock of the moved articles recalculated,
// the launch marked not launched and its products' lots and serials
// cleared, as one unit under the same no-wait lock as the launch; false
// with the message to show, and then nothing changed. `soloLanciato`
// refuses a launch that is not launched ("Ann. Prod."); without it a launch
// left half-done is cleaned ("Ann. Prod.0").
bool AnnullaProduzione(TTabXForm* ctx, qint64 codice, bool soloLanciato, QString& messaggio);

} // namespace warf
