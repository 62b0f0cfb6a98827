#pragma once
// The document archive with what an electronic invoice reads (the
// invoice lines and ArchivioNote::aziendaFTE: instalment tables, the company
// as seller, the customer, document types on the invoice line for each
// electronic type), and helpers that write invoices, rows, instalments and
// customers of other countries. Every composed file
// is checked against the official schemas with xmllint.
#include "testing/documents/ArchivioNote.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/model/DocumentoFTE.h"

#include <QString>
#include <memory>
#include <QStringList>

namespace fte_prova {

class ArchivioFTE : public testing_support::ArchivioNote {
protected:
    void SetUp() override;

    // An invoice of the line FT1 of the type (FTV, NCV or one of T01, T10, T16,
    // T17, T23, T24), customer and date; extra columns as "COL = value, ...".
    qint64 fattura(const QString& tipo, const QString& cliente, const QString& altro = QString(),
                   const QDate& data = QDate(2025, 3, 5));
    void rigaFT(qint64 id, int nriga, const QString& descrizione, double prezzo, int codIva = 22, double quantita = 1,
              const QString& codice = QStringLiteral("ART1"));
    // A customer of the country, with the columns given as "COL = value, ...".
    void cliente(const QString& codice, const QString& altro);
    void rata(qint64 id, const QString& numero, const QDate& scadenza, double importo, const QString& modalita,
              int banca = 0);

    std::unique_ptr<TFTE_Documento> componi(qint64 id, const QString& sessione = QString());
    // The composed document written and checked against 1.2.2 and 1.2.3:
    // the file's text.
    QByteArray scriviEValida(TFTE_Documento& d);

    void TearDown() override;
    warf::TDataModuleLert& dm();
    // A new documents module: its main transaction sees the settings
    // written since.
    void nuovoModulo() { dm_.reset(); }

private:
    std::unique_ptr<warf::TDataModuleLert> dm_;
};

} // namespace fte_prova
