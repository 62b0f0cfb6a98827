#pragma once
// What the report library prints, whatever it came from (a select, the two
// tables of a print session, a print-request file, a dataset): typed header
// and row fields, the headers each with their rows, and named texts.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace plat {
class Dataset;
}

namespace kwel {

struct CampoKwel {
    QString nome;
    bool numerico = false;
    int dimensione = 0;
};

struct TestataKwel {
    std::vector<QVariant> valori;
    std::vector<std::vector<QVariant>> righe;
};

struct DatiKwel {
    std::vector<CampoKwel> campiTestata;
    std::vector<CampoKwel> campiRighe;
    std::vector<TestataKwel> testate;
    // Named texts and constants, as variables of every page.
    std::vector<std::pair<QString, QVariant>> variabili;

    int indiceRiga(const QString& nome) const;
    int indiceTestata(const QString& nome) const;
    int numeroRighe() const;
};

// The fields of a dataset and its rows from the first (the dataset's current
// row is kept).
std::vector<CampoKwel> CampiDi(plat::Dataset& ds);
std::vector<std::vector<QVariant>> RigheDi(plat::Dataset& ds);

} // namespace kwel
