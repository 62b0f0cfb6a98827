#pragma once
// The archive of the order-row transfer tests: the processing archive with
// the band procedures' stand-ins and the production barcodes, a kit "KIT1"
// (type "K", price 100) of three components COMP1..COMP3 (list 10,
// quantity 1 each) and the article "ART1"; helpers write the customer
// order movements a row fulfils and build the source row the transfer
// reads.
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/MemTable.h"
#include "testing/elab/ArchivioElab.h"

namespace testing_support
{

class ArchivioRiporto : public ArchivioElab
{
protected:
    void SetUp() override;

    // The settings that let the transfer explode kits.
    void abilitaKit();
    // A customer-order movement of the article on warehouse 1 for the order
    // `idOrdine` dated 01/07/2024: ordered, delivered and cancelled
    // quantities and BACKORD; its ID.
    qint64 movimentoCliente(qint64 idOrdine, const QString& codice, double ordinata, double evasa = 0,
                            double annullata = 0, double backord = 0);
    // A sales invoice of customer "1000" on line "DDT1"; its ID.
    qint64 fattura();

    // The source row: one record with these fields (name, value; the field
    // type follows the value: text, number or date), positioned.
    using Campi = std::vector<std::pair<QString, QVariant>>;
    plat::MemTable& sorgente(const Campi& campi);
    // The fields of a mode "T" row of the article: quantity, price, amount
    // and movement (0: none), description "Articolo".
    static Campi rigaT(const QString& codice, double quantita, double prezzo, qint64 movimento);
    // Sets (or adds) a field of a row's field list.
    static void imposta(Campi& campi, const QString& nome, const QVariant& valore);

    // The rows of a document's row table as "NRIGA|CODICEARTICOLO|DESCRIZIONE|
    // quantity|PREZZOUNITARIO|IMPORTO|CODIVA|NOTE" lines in row order
    // (numbers with two decimals, NULL as empty).
    QStringList righe(const QString& tabella, const QString& chiave, qint64 id, const QString& quantita);

private:
    std::unique_ptr<plat::MemTable> sorgente_;
};

} // namespace testing_support
