#pragma once
// The producibility check and the launch of a production into stock: the
// products of a launch with the components their bills (or their groups'
// material lists) need, each product's status, then the unload of the
// components and the load of the ready products, with serials and lots or
// kits as the mode asks and the stock recalculated, as one unit on a
// transaction of its own taken with a no-wait lock on the launch row.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace warf {

class TTabXForm;

// How a company produces: materials from the launch's list
// (AbilitaConsumoMaterieStoProduz "1") or from the bills; product serials
// and lots (AbilitaSerialiKit "2") or serialised kits ("1").
struct ModoProduzione {
    bool DaLista = false;
    bool Seriali = false;
    bool Kit = false;
    static ModoProduzione Da(TTabXForm* ctx);
};

struct ComponenteProduz {
    QString Codice, Estensione;
    double Quantita = 0;   // what the unload moves for the product
    QString Seriale;       // the material's serial (materials from the list)
};

struct ProdottoProduz {
    QString Articolo, Estensione, Descrizione1, Descrizione2;
    double QProd = 0, QPres = 0;
    int Status = 0;   // 0 "Da verificare", 1 "Pronto", 2 "Non pronto"
    int NRigaDoc = 0, NRigaProduz = 0;
    QVariant Valore;  // the unit value of the load (NULL: 0)
    std::vector<ComponenteProduz> Distinta;   // as read at verification
    // Materials from the list: the product's group (-1 none), whether it is
    // the first product of its group (the one that moves its materials),
    // the group's first lot and whether any of its materials' serials is
    // worked on behalf of others.
    qint64 IdLancio = -1;
    bool PrimoDelGruppo = true;
    QString Lotto;
    bool ContoLavoro = false;
};

struct ArticoloVerifica {
    QString Articolo, Estensione, PrimaDescrizione;
    double QRich = 0, QDisp = 0;
    QString ArticoloProd, EstensioneProd, Tipo;   // Tipo "F" with a bill of its own, else "C"
};

struct VerificaLancio {
    qint64 Codice = 0;
    ModoProduzione Modo;
    int Magazzino = 0, IdApertura = 0;
    QDate Data;
    std::vector<ProdottoProduz> TabProduz;
    std::vector<ArticoloVerifica> TabMemArticoli, TabMemDaElim, TabMemArtBase, TabMemArtBase2;
};

// The available stock of an article (code, extension) in the verification's
// warehouse and opening up to the launch date.
using QuantitaPresente = std::function<double(const QString& codice, const QString& estensione)>;

// The reference opening of a warehouse: the IDAPERTURA of its newest
// APERTUREMAG row by DATAAPERTURA, 0 when it has none.
int DeterminaApeRif(TTabXForm* ctx, int magazzino);
// What a launch is told when the warehouse's opening changed since its
// verification.
QString TestoAperturaCambiata();

// Materials from the list: gives every product of the launch without
// material rows its group and the rows of its bill ("0", quantities times
// the product's), all committed together; in serial mode a product without
// rows, or whose rows carry no lot, more than one, or different lots, fails
// the check. False with the message (nothing written then).
bool CheckStoProduzMater(TTabXForm* ctx, qint64 codice, const ModoProduzione& modo, QString& messaggio);

// Fills TabProduz and TabMemArticoli of the launch `v.Codice` read on the
// context's database (committed data): the components of every product's
// bill (its extension, or "0"), quantities multiplied by the product's, or
// of its group's material list (each group once), added up per component;
// products without components go to TabMemDaElim. In kit mode each
// product's other unloads are tried first, nothing of it kept (the launch
// serves them); a product whose unloads cannot be served goes to
// TabMemDaElim, its reason appended to `avvisi`.
void PopolaVerifica(TTabXForm* ctx, VerificaLancio& v, const QuantitaPresente& presente,
                    QStringList* avvisi = nullptr);

// Gives every product of status 0 its status: 2 when a component's stock is
// below the requirement (unless `negativoAmmesso`), the missing components
// listed in TabMemArtBase (once per group with materials from the list); in
// kit mode also when a component has a negative history or too few
// serialised units once the other unloads are served (TabMemArtBase2,
// reasons in `avvisi`); 1 otherwise.
void VerificaProduzione(TTabXForm* ctx, VerificaLancio& v, bool negativoAmmesso, QStringList* avvisi = nullptr);
inline void VerificaProduzione(VerificaLancio& v, bool negativoAmmesso) { VerificaProduzione(nullptr, v, negativoAmmesso); }

// A new product serial with the given prefix (the product's lot).
using GeneratoreSeriale = std::function<QString(const QString& prefisso)>;

// The launch of the ready products: false with the message to show when it
// is refused or a step fails, and then nothing is written. It holds the
// verification's warehouse (refused while a closing holds it) and is refused
// when that warehouse's opening is no longer the verification's. In kit mode
// it first serves the other unloads of the components, in its own
// transaction. Serial mode with materials from the list needs
// `generaSeriale`.
bool LanciaProduzione(TTabXForm* ctx, const VerificaLancio& v, QString& messaggio,
                      const GeneratoreSeriale& generaSeriale = {});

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
// In kit mode the kits found are counted against the products first: more
// than asked is told (`avvisa`) and the cancel goes on; fewer asks
// `chiediPassword` (the text, then the forced-cancel password typed, or
// false for No), refused on a wrong password ("Password errata").
struct DialogoAnnullamento {
    std::function<void(const QString&)> avvisa;
    std::function<bool(const QString& testo, QString& password)> chiediPassword;
};
bool AnnullaProduzione(TTabXForm* ctx, qint64 codice, bool soloLanciato, QString& messaggio,
                       const DialogoAnnullamento& dialogo = {});

// The forced-cancel password: the company setting "PasswordAnnullaKit", kept
// in its protected form; empty when nobody set it, and then no forced cancel
// is possible.
QString PasswordAnnullamentoForzato(TTabXForm* ctx);

} // namespace warf
