#pragma once
// The leather labels of an incoming transport note: one raw text label per
// row with a serial, filled from a template kept by the users in the
// "report" folder of their bin folder and sent as it is to a text-only
// label printer chosen in the window (the user's default printer is never
// touched). The last text sent may also be put on the clipboard.
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

class TDataModuleLert;

// The current label row of a data set's statement.
class TStEticRecord : public QObject {
public:
    explicit TStEticRecord(QObject* owner = nullptr) : QObject(owner) {}
    void Collega(plat::Statement* istruzione) { istruzione_ = istruzione; }
    QString CodiceArticolo() const { return campo(0); }
    QString Descrizione() const { return campo(1); }
    QString Seriale() const { return campo(2); }

private:
    QString campo(int i) const;
    plat::Statement* istruzione_ = nullptr;
};

// The label rows of a note: its rows with a serial, in row order. Database
// errors raise plat::DbError.
class TStEticDataSet : public QObject {
public:
    TStEticDataSet(plat::Database& db, plat::Transaction& tr, QObject* owner = nullptr);
    ~TStEticDataSet() override;

    void Apri(qint64 idNota);
    qint64 Conta();
    bool Fine() const;
    void Successivo();
    TStEticRecord Record;

private:
    plat::Database& db_;
    plat::Transaction& tr_;
    std::unique_ptr<plat::Statement> istruzione_;
};

// The checks and the print of the labels.
class TStEticPrint : public QObject {
public:
    explicit TStEticPrint(QObject* owner = nullptr) : QObject(owner) {}

    QString DirectoryBin;           // the user's bin folder
    QString Stampante;              // the chosen printer entry (name,driver,port)
    bool CopiaSuClipboard = false;
    // Called before each label is sent, with its number from 1.
    std::function<void(int)> PrimaDiEtichetta;

    // The template's name, and its path under the bin folder.
    static QString NomeModello() { return QStringLiteral("EticPelliFarzo.txt"); }
    QString PercorsoModello() const;
    // Printer, bin folder and template; false with the reason.
    bool Verifica(QString& errore) const;
    // One label per row of the data set, from its current row; stops at
    // the first label the printer refuses (false with its reason). The
    // labels sent are counted in `stampate`.
    bool Stampa(TStEticDataSet& dati, QString& errore, int* stampate = nullptr) const;
};

// "Stampa etichette pelli": the labels window of a note.
class TStEticPelliFarzoForm : public plat::Dialog {
    Q_OBJECT
public:
    TStEticPelliFarzoForm(QWidget* owner, qint64 idNota, TDataModuleLert* modulo);

    QWidget* Panel1;
    QComboBox* ComboStampante;
    QLabel* LabelTotEtic;
    QCheckBox* CheckClipboard;
    QPushButton* ButtonStampa;
    QPushButton* ButtonChiudi;
    QPushButton* ButtonHelp;
    // Passed on to the print (tests stop a print part-way with it).
    std::function<void(int)> PrimaDiEtichetta;

    void ButtonStampaClick();
    void ButtonHelpClick();
    // The label rows of the note, -1 when they cannot be read.
    qint64 NumeroEtichette();

private:
    void caricaStampanti();
    qint64 idNota_ = 0;
    TDataModuleLert* modulo_ = nullptr;
};

} // namespace warf
