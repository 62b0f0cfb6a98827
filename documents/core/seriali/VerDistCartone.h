#pragma once
// The check of one carton's content against the size distribution of its
// carton type (TIPICARTONEDIST, found through TIPICARTONI.BARCODE): every
// item of the carton's article, and for every size of the type exactly the
// quantity it prescribes, no size it does not list.
#include <QObject>
#include <QString>
#include <vector>

namespace warf {

class TDataModuleLert;

class TVerDistCartone : public QObject {
public:
    TVerDistCartone(QObject* owner, TDataModuleLert* moduloDocumenti);
    ~TVerDistCartone() override;

    // Article code and carton type barcode from a carton code, split by the
    // composition mode; mode 5 leaves both as they are.
    void ImpostaCodiceCartone(const QString& codice);
    // The same from a carton serial (its last 7 characters dropped).
    void ImpostaSerialeCartone(const QString& seriale);
    // Adds the quantity to the entry of the same article and size (exact
    // text), or appends a new entry.
    void AggiungiArticolo(const QString& articolo, const QString& taglia, int quantita);
    // One item of the article and size the serial's composition names.
    void AggiungiSeriale(const QString& seriale);
    // Forgets the content, the article code and the carton type.
    void Svuota();
    // True when the content matches the distribution exactly. Database
    // failures reach the caller.
    bool Verifica();

    struct Voce {
        QString articolo;
        QString taglia;
        int quantita = 0;
    };
    const std::vector<Voce>& Contenuto() const { return voci_; }
    QString CodiceArticolo() const { return articolo_; }
    QString TipoCartone() const { return tipoCartone_; }

private:
    TDataModuleLert* dm_;
    QString articolo_, tipoCartone_;
    std::vector<Voce> voci_;
};

} // namespace warf
