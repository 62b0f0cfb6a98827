#pragma once
// The article history: the stock or order movements of the article chosen
// in the article window, filtered by person, causal, dates and warehouse,
// optionally totalled by month; the article's yearly balances per
// warehouse and opening period; the print of what is listed through the
// query tool, and the opening of a movement's source document.
//
// Every query stamps the history dataset with a number naming the shape of
// its columns (TagStorico, also the dataset's "Tag" property): 1-3 stock
// movements "Tot."/"Cli."/"For.", 4 stock by month, 5-7 order movements
// with "Solo inevaso", 8-10 without, 11 and 12 order movements by month
// with and without "Solo inevaso", 20 yearly balances. The host keeps one
// grid layout per number.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"

namespace plat {
class Dataset;
}

namespace warf {

class TDataModuleBase;
class TTabXForm;

// A statement text with the values it binds, in order of their names.
struct TIstruzioneStorico {
    QString Sql;
    ParametriSql Parametri;
};

class TFrameMagStorico : public QWidget {
    Q_OBJECT
public:
    explicit TFrameMagStorico(QWidget* parent = nullptr);
    ~TFrameMagStorico() override;

    // Set by the host before Inizializza.
    TDataModuleBase** SlotModulo = nullptr;
    // The history query the host's grid shows (the frame's own when none is
    // given) and the article list whose current row is the article.
    void CollegaStorico(plat::Query* storico);
    void CollegaArticoli(plat::Dataset* articoli) { Articoli = articoli; }
    plat::Query& Storico() { return *QueryStorico; }
    plat::Dataset* Articoli = nullptr;
    int TagStorico = 0;

    // ---- operations of the host
    void Inizializza();
    bool Inizializzato() const { return inizializzato_; }
    void AbilitaControlli(bool abilita);
    void EseguiInterrogazione();
    void InterrogaMovMag();
    void InterrogaMovOrd();
    void InterrogaSaldiAnnuali();
    void CaricaListaCausali();
    QString DecodificaPersona(const QString& codice, const QString& tabella, const QString& campo = QString());
    void GridStoricoDblClick();
    void TimerPersonaTimer();
    void Stampa();
    void LiberaMemoria();

    // The statements, built from the controls (every value bound).
    TIstruzioneStorico IstruzioneMovMag() const;
    TIstruzioneStorico IstruzioneMovOrd() const;
    TIstruzioneStorico IstruzioneSaldiAnnuali() const;

    // ---- controls (captions as shown)
    QLabel* LabelArticolo;
    QRadioButton *RadioMovimenti, *RadioOrdini;
    QWidget* GruppoTipo;
    QRadioButton *RadioTot, *RadioCli, *RadioFor;
    QPushButton* ButtonPersona;
    QLineEdit* EditPersona;
    QPlainTextEdit* MemoPersona;
    QPushButton* LabelCausale;
    QComboBox* ComboCausale;
    QPushButton *LabelDataIniziale, *LabelDataFinale, *LabelMagazzino;
    QLineEdit *EditDataIniziale, *EditDataFinale;
    QComboBox* ComboMagazzino;
    QRadioButton *RadioOrdData, *RadioOrdCausale;
    QCheckBox *CheckRaggruppaMesi, *CheckSoloInevaso, *CheckInclPrecedente, *CheckInclSostituente;
    QPushButton *ButtonQuery, *ButtonStampa, *ButtonChiudi, *ButtonRitornaPrezzo, *ButtonSaldiAnnuali;
    QLabel *LabelTipoPersonaRiga, *LabelNomePersonaRiga;
    QTimer TimerPersona;

    // ---- lists (parallel to the combos)
    QStringList CodiciCausali, PersoneCausali, CausaliClienti, CausaliFornitori, CodiciMagazzini;

private:
    TTabXForm* Contesto() const;
    plat::Database* Archivio() const;
    plat::Transaction* Transazione() const;
    QString CampoArticolo(const QString& nome) const;
    QString CondizioneArticolo(const QString& campoCodice, const QString& campoEst, ParametriSql& p) const;
    void CondizioniComuni(QString& sql, ParametriSql& p, bool stock) const;
    void ApriStorico(const TIstruzioneStorico& istr, int tag);
    void TipoStoricoCambiato();
    void TipoCambiato();
    void CausaleScelta();
    bool ControllaData(QLineEdit* e, const QString& nome) const;
    int Tipo() const { return RadioCli->isChecked() ? 1 : RadioFor->isChecked() ? 2 : 0; }

    std::unique_ptr<plat::Query> proprio_;
    plat::Query* QueryStorico = nullptr;
    plat::Query QueryAux;
    bool inizializzato_ = false;
    // The article label following the list (one connection, however often
    // the frame is initialised).
    QMetaObject::Connection segueArticoli_;
};

} // namespace warf
