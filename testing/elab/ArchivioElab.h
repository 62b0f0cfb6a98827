#pragma once
// The archive of the document-processing tests: the document archive with
// a second warehouse (sub-type "DEP", no openings), two openings of the
// first (3 of 01/06/2024, the newer, and 5 of 01/01/2023), movement causals
// on the note types, a customer-order line "OCE" (linked to warehouse 2,
// reference of the customer's order on) and a supplier-order line "OFE"
// with their types, the agents 4 "Bianchi" and 5 "Verdi" with 4 on the
// customer "1000", a second article; helpers write orders, their rows and
// the order movements incoming-note rows fulfil. The processing module
// works on the context of user "mario", beside a documents data module on
// warehouse 1; "Directory bin" is the folder cartellaBin(), given without a
// trailing separator.
#include <QDate>
#include <QString>
#include <memory>

#include "testing/documents/ArchivioNote.h"

namespace warf {
class TDataModuleLert;
class TDataModuleVelmoElab;
}

namespace testing_support {

class ArchivioElab : public ArchivioNote {
protected:
    ArchivioElab();
    ~ArchivioElab() override;
    void SetUp() override;
    void TearDown() override;

    // The processing module with its cells set to the documents data module
    // and that module's warehouse data module (created at the first call).
    warf::TDataModuleVelmoElab& elab();
    warf::TDataModuleLert* documenti = nullptr;

    // The main transaction of the module's context is a snapshot: this
    // starts it again (dropping what it held), so that the module sees what
    // the test wrote since.
    void nuovaVista();

    QString cartellaBin() const { return inst.companyFolder() + QStringLiteral("bin"); }

    // A customer order of line "OCE", type "OCE", customer "1000" with its
    // destination (Rossi Spa - Magazzino, Via Roma 1, 20100 Milano MI, IT),
    // the agent and notes given (empty: NULL); its ID. Rows: rigaOrdine.
    qint64 ordineCliente(const QString& numero, const QDate& data, const QString& agente = QString(),
                         const QString& note = QString());
    // A supplier order of line "OFE" for supplier "2000"; its ID.
    qint64 ordineFornitore();
    // A row of it with the supplier's own article code (a null QString: NULL).
    void rigaOrdineFornitore(qint64 id, int nriga, const QString& codice, const QString& codiceFornitore);
    // The order movement of that supplier-order row; its ID.
    qint64 movimentoOrdine(qint64 idOrdine, int nriga);
    // A row of an incoming note fulfilling the order movement (0: none),
    // with the supplier's article code given.
    void rigaNotaCarico(qint64 idNota, int nriga, const QString& codice, qint64 movimento,
                        const QString& codiceFornitore = QStringLiteral("VECCHIO"));

private:
    std::unique_ptr<warf::TDataModuleLert> documenti_;
    std::unique_ptr<warf::TDataModuleVelmoElab> elab_;
};

} // namespace testing_support
