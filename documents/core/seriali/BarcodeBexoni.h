#pragma once
// The serial barcode of one unit of an article (the 23-character rule of
// the company's serial composition type), checked against the warehouse
// serial register and registered there; and the export of a list of such
// barcodes to a text file, one line per registered barcode.
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "documents/core/lert/DMLert.h"

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

// A refused barcode: its text is the message the caller shows.
class ErroreSeriale23 : public ErroreDocumento {
public:
    using ErroreDocumento::ErroreDocumento;
};

class TBarcodeBexoni : public QObject {
public:
    // The composition type is read once here; the duplicate check runs on
    // the connection's read-committed reading transaction, the register
    // look-up and insert on the context's main transaction (IBTransaction1),
    // which the caller commits after its batch: the generator never commits.
    TBarcodeBexoni(QObject* owner, TDataModuleLert& dm);
    ~TBarcodeBexoni() override;

    int TipoComposizione() const { return tipo_; }

    // Composes the barcode of a unit of the article (producer "0" when
    // empty; an invalid creation date is today) and, for the types that
    // register, checks it is not in the register yet (as others have
    // committed it up to that moment) and inserts it. Type 5 leaves
    // `barcode` as it was. Raises ErroreSeriale23 with the refusal's text;
    // what was inserted before stays in the caller's open transaction.
    void CreaSeriale(const QString& articolo, const QString& estensione, const QString& produttore,
                     const QDate& dataCreazione, QString& barcode);
    // The same, returning the barcode (empty for type 5).
    QString CreaSeriale(const QString& articolo, const QString& estensione, const QString& produttore = QString(),
                        const QDate& dataCreazione = QDate());

private:
    TDataModuleLert& dm_;
    int tipo_ = 0;
    std::unique_ptr<plat::Statement> duplicato_, inserimento_, articolo_;
    // The serial counter's statement, prepared once for the run.
    TIstruzioniPerTesto generatore_;
    // Classifications 1 to 4 of each article met (empty: not found).
    QHash<QString, QStringList> articoli_;
};

// The line of a registered barcode in the barcode file: classification 3,
// two blanks, classification 4, five blanks, the first two characters of
// the extension, ";", description, ";", barcode.
QString RigaFileBarcode(const QString& classificazione3, const QString& classificazione4, const QString& estensione,
                        const QString& descrizione, const QString& barcode);

class TExportFileBarcode : public QObject {
public:
    TExportFileBarcode(QObject* owner, TDataModuleLert& dm);
    ~TExportFileBarcode() override;

    // Asks the file name (the owner widget's save dialog, or `ScegliFile`
    // when set), writes the registered barcodes of the list in order, CR LF
    // lines in Windows-1252, to that name with the extension ".txt", under
    // a progress window. False only when the choice is cancelled. File
    // errors raise ErroreDocumento.
    bool Esporta(const QStringList& barcode);

    // Tests and callers that already know the file: returns the chosen
    // name, empty for a cancel.
    std::function<QString()> ScegliFile;
    // The file written by the last Esporta.
    QString FileScritto;

private:
    TDataModuleLert& dm_;
    std::unique_ptr<plat::Statement> lettura_;
};

} // namespace warf
