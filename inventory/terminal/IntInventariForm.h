#pragma once
// The inquiry of the inventory counts of one warehouse: with filters on
// period, inventory name, operator, article and location it extracts
// either the counted rows or the articles with stock that were not counted
// into a work table of the company archive and opens that table in the
// query tool. Each kind of extraction is a small class that drops, creates
// and fills its own table, held against other users while it is in use.
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "framework/db/TabelleLavoro.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Database.h"

namespace warf {

class TDataModuleWarf;
class TEditData;
class TIntInventariForm;

// The filters as the window reads them: a null date is no bound.
struct TFiltriInventari {
    int Magazzino = 0;
    int Apertura = 0;          // the warehouse's current opening
    QDate Partenza, Fine;
    QString Nome, Codice, Estensione, Ubicazione;
    int Operatore = 0;         // 0: any
};

class TElabEstrazione : public QObject {
    Q_OBJECT
public:
    // Result of Estrai.
    enum { Fallita = -1, Fatta = 0, NessunDato = 1 };

    TElabEstrazione(const TFiltriInventari& filtri, plat::Database& db, qint16 operatore, QObject* owner = nullptr);
    ~TElabEstrazione() override;

    // The work table's declaration (name and columns in the order the
    // SELECT fills them).
    virtual TableDecl ImpostaNomeTabella() const = 0;
    virtual bool CreaTabella(QString& messaggio);
    // The SELECT that fills the table, with its bound values.
    virtual void ComponiSelect(QStringList& righe, ParametriSql& parametri) const = 0;

    QString NomeTabella();
    void RiavviaTransazione();
    bool EsisteTabellaEstrazione();
    bool EliminaTabella(QString& messaggio);
    bool CiSonoDati(const QStringList& righe, const ParametriSql& parametri);
    bool InserisciDati(const QStringList& righe, const ParametriSql& parametri, QString& messaggio);
    // Takes the table for this user, drops it, creates it and fills it.
    int Estrai(QString& messaggio);
    // The table in the query tool (modal); the table stays held until the
    // extraction is freed.
    void Mostra(const QString& binDir, const QString& archivio, const QString& ditta);

    const TFiltriInventari Filtri;

protected:
    // The conditions on a count-log row A and its progressive B that the
    // set filters give, each value bound.
    void CondizioniLog(const QString& a, const QString& b, QStringList& righe, ParametriSql& parametri) const;

private:
    TTabellaLavoro& tabella();
    plat::Database& db_;
    qint16 operatore_;
    plat::Transaction tr_;
    std::unique_ptr<TTabellaLavoro> tabella_;
};

// The count-log rows that pass the filters, each once, with the location of
// the warehouse's current progressive.
class TElabEstrazione_A : public TElabEstrazione {
    Q_OBJECT
public:
    using TElabEstrazione::TElabEstrazione;
    TableDecl ImpostaNomeTabella() const override;
    void ComponiSelect(QStringList& righe, ParametriSql& parametri) const override;
};

// The current progressives of the warehouse with stock whose article has
// no count-log row passing the filters.
class TElabEstrazione_B : public TElabEstrazione {
    Q_OBJECT
public:
    using TElabEstrazione::TElabEstrazione;
    TableDecl ImpostaNomeTabella() const override;
    void ComponiSelect(QStringList& righe, ParametriSql& parametri) const override;
};

class TIntInventariForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TIntInventariForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TDataModuleWarf* DM() const;

    QGroupBox* RadioEstrazione;
    QButtonGroup* GruppoEstrazione;
    TEditData *EditDataPartenza, *EditDataFine;
    QPushButton *ButtonDataPartenza, *ButtonDataFine;
    QComboBox *ComboNomeInventario, *ComboOperatore, *ComboMagazzino;
    QPushButton *ButtonNomeInventario, *ButtonOperatore, *ButtonMagazzino;
    QLineEdit *EditCodiceArticolo, *EditEstensioneCodice, *EditUbicazione;
    QPushButton *ButtonCodiceArticolo, *ButtonEstensioneCodice, *ButtonUbicazione;
    QPushButton *ButtonCalcola, *ButtonChiudi;

    QList<int> CodiciOperatori, CodiciMagazzini;

    void Inizializzazione();
    int Estrazione() const;
    std::unique_ptr<TElabEstrazione> CreaEstrazione();
    bool VerificaParametri(QString& messaggio);
    TFiltriInventari Filtri();
    void ButtonCalcolaClick();
    void ButtonCodiceArticoloClick();

    int Operatore() const;
    int Magazzino() const;
    // 0 no bound (null date), -1 not a date: the date otherwise.
    static int StatoData(const QString& testo, QDate& data);
};

} // namespace warf
