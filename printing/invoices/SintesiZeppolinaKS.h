#pragma once
// The ZEPPOLINAKS synthesis of one sales invoice: rows without a transport
// note as they are; the rows of each note regrouped under a heading per
// order (ours without a customer reference, then the customer's), each
// article cut as one line; written for the current user into
// ST_FT_R_ZEPPOLINAKS, whose rows of the user are replaced each time.
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace warf {

class TDataModuleLert;

// One synthesised row; texts cut to their column.
struct TRiga {
    qint32 NRiga = 0;
    QString CodiceArticolo, EstensioneCodice, Descrizione, Udm;
    double Quantita = 0, PrezzoUnitario = 0, Sconto = 0, Sconto2 = 0, Sconto3 = 0, Importo = 0;
    qint16 CodIva = 0;
};

// The owning list of one group's rows.
class TRigaList {
public:
    int Count() const { return int(righe_.size()); }
    TRiga* Get(int i) const { return righe_.at(size_t(i)).get(); }
    void Add(std::unique_ptr<TRiga> r) { righe_.push_back(std::move(r)); }
    TRiga* NuovaRiga(qint32 nriga);
    void Elimina(int i) { righe_.erase(righe_.begin() + i); }
    void Clear() { righe_.clear(); }

private:
    std::vector<std::unique_ptr<TRiga>> righe_;
};

// One order reference.
struct TInfoOrd {
    QDateTime DataOrdine;
    QString NumeroOrdine;     // as printed: at most 20 characters
    QString NumeroLetto;      // as stored, to find the order's rows
};

class TInfoOrdList {
public:
    int Count() const { return int(info_.size()); }
    TInfoOrd* Get(int i) const { return info_.at(size_t(i)).get(); }
    void Add(std::unique_ptr<TInfoOrd> r) { info_.push_back(std::move(r)); }
    TInfoOrd* NuovoInfoOrd();
    void Clear() { info_.clear(); }

private:
    std::vector<std::unique_ptr<TInfoOrd>> info_;
};

class TSintesiZeppolinaKS {
public:
    TSintesiZeppolinaKS(TDataModuleLert* modulo, const QString& idFattura);
    // The work table made, or emptied of the user's rows; raises with the
    // engine's text after the failure's own.
    void Prepara();
    // The user's rows written; raises likewise.
    void Elabora();

    TDataModuleLert* ModuloDocumenti;
    QString IDFattura;
};

} // namespace warf
