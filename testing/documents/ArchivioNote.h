#pragma once
// The archive of the document-editor tests: an installation whose company
// archive holds the settings, warehouse, article, party, accounting and
// document tables with the editors' own columns, three users, the lines of
// both transport-note kinds with their types, two VAT rates, a customer, a
// supplier and an article; helpers write notes and rows. The current
// folder is the company folder, where the statement files land.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "testing/fw/TestInstallation.h"

namespace warf {
class TDataModuleLert;
class TTabXForm;
}

namespace testing_support {

class ArchivioNote : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Statements on the company archive, committed; a scalar read as text
    // (numbers with the decimal comma) or as a number.
    void sql(const QString& s) { inst.companyExec(s); }
    QString val(const QString& s) { return inst.companyScalar(s); }
    double numero(const QString& s);
    // A company setting; with `utente` the row of that user.
    void impostazione(const QString& nome, const QString& testo, int utente = 0);

    // A note of the kind (incoming when `carico`) on its line ("DDT1" or
    // "DCAR1") of type "DDTV" or "DDTA", with the customer "1000" (or the
    // supplier "2000") and the number given (empty: none); its ID.
    qint64 nota(bool carico, const QString& numero = QStringLiteral("1"), const QDate& data = QDate(2024, 7, 1));
    // A row of the note: code, description, quantity, price and VAT code
    // (0: none); the amount is quantity times price.
    void riga(bool carico, qint64 id, int nriga, const QString& codice, const QString& descrizione, double quantita,
              double prezzo, int codIva = 22);

    // A statement file ("Errore.sql", "errore.sql") as the module writes
    // it: the tests' state folder is the company folder.
    QString fileErrore(const QString& nome = QStringLiteral("Errore.sql")) const
    {
        return inst.companyFolder() + QStringLiteral("warf/") + nome;
    }

    // A call context of the user (a separate attachment of the archive).
    warf::TTabXForm** contesto(int utente) { return inst.openContext(utente); }

    TestInstallation inst;
    int utente = 0;          // "mario", profile 0
    int secondoUtente = 0;   // "luigi", profile 0
    int utenteRistretto = 0; // "ospite", profile 250
    QString vecchiaCartella;
    QByteArray vecchioStato;
};

} // namespace testing_support
