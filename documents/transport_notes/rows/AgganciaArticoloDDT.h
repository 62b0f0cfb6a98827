#pragma once
// Article link and band price of the quick import of note rows: the
// register read of a recognised article, and the price by the band of the
// note's customer (or of its invoice holder when the customer has none),
// each with its statement prepared once for the whole import.
#include <QString>
#include <memory>

#include "warehouse/data/Prezzi.h"

namespace warf {

class TDataModuleLert;

class TDDT_AgganciaArticolo {
public:
    explicit TDDT_AgganciaArticolo(TDataModuleLert& modulo);
    ~TDDT_AgganciaArticolo();
    TDDT_AgganciaArticolo(const TDDT_AgganciaArticolo&) = delete;
    TDDT_AgganciaArticolo& operator=(const TDDT_AgganciaArticolo&) = delete;

    // Reads the article into Articolo; true when it exists and is not
    // blocked (a blocked one stays in Articolo). Raises only on database
    // errors.
    bool AgganciaCodice(const QString& codice, const QString& estensione);
    void Azzera();

    TArticolo Articolo;

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
};

class TDDT_CalcolaPrezzo {
public:
    // With bands on ("DocAbilitaFasce"), reads the note (DDTCAR when
    // modoCarico, else DDT) and its customer's band and prepares the price
    // procedure with quantity 1 and the note's date. Raises plat::DbError.
    TDDT_CalcolaPrezzo(bool modoCarico, const QString& idDDT, TDataModuleLert& modulo);
    ~TDDT_CalcolaPrezzo();
    TDDT_CalcolaPrezzo(const TDDT_CalcolaPrezzo&) = delete;
    TDDT_CalcolaPrezzo& operator=(const TDDT_CalcolaPrezzo&) = delete;

    // Resets the free-goods outputs of the article; with bands on, fills
    // the net price (PrezzoVendita), the three discounts, the commission
    // and the free goods the procedure answers. Raises plat::DbError.
    void CalcolaPrezzoArticolo(TArticolo& articolo);

    bool FasceAbilitate = false;
    // The band and procedure chosen at creation (empty without bands).
    QString Fascia, Procedura;

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
};

} // namespace warf
