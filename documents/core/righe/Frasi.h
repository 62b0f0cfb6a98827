#pragma once
// The standard phrases (FRASI): reusable texts that the document editors
// carry into their rows as description rows. TFrasiForm maintains the
// table on the register pattern (browse, new, edit with its lock, delete)
// with a search page, and is the phrase picker of every editor
// (SettaPerRicerca: the caller shows it modally and, on Ok, reads the code
// of the chosen phrase).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>

#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleLert;

// The two explanations of the switches, shown on both frames.
QString TestoSpiegazioneDescAgg();
QString TestoSpiegazioneEsclFatt();
// The help of the auto-completion tags inside a phrase.
QString TestoAiutoTagFrasi();

// Browse: the current phrase, read only.
class TFrameFrasiEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameFrasiEdit1(QWidget* parent = nullptr);
    QPushButton* ButtonRicerche;
    QLineEdit* EditCodice;
    QLineEdit* EditTitolo;
    QPlainTextEdit* MemoFrase;
    QCheckBox* CheckDescAgg;
    QCheckBox* CheckEsclFatt;
    // Shows the current row of the list (empty fields on an empty list).
    void Mostra(plat::Query& lista);
    void AbilitaControlli(bool on) override;
};

// Insert and edit: plain controls written by one update.
class TFrameFrasiEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameFrasiEdit2(QWidget* parent = nullptr);
    QLineEdit* EditCodice;
    QLineEdit* EditTitolo;
    QPlainTextEdit* MemoFrase;
    QCheckBox* CheckDescAgg;
    QCheckBox* CheckEsclFatt;
    QPushButton* ButtonAiuto;

    void SettaPerInserimento(const QString& codice);
    void SettaPerEditazione(plat::Query& lista);
    // One update of the row (MemorizzaRiga: checked, bound, a row that is
    // gone is a failure, a failed first store deletes the new row).
    bool Memorizza(plat::Database& db, plat::Transaction& tr, const QVariant& codice, int modo);
};

// Search: the criteria, the current row, the selection commands.
class TFrameFrasiRicerche : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameFrasiRicerche(QWidget* parent = nullptr);
    QLineEdit* EditCodice;
    QLineEdit* EditTitolo;
    QLineEdit* EditFrase;
    QLineEdit* EditCodiceCorrente;
    QLineEdit* EditTitoloCorrente;
    QPlainTextEdit* MemoFraseCorrente;
    QPushButton* ButtonAttivaSel;
    QPushButton* ButtonAnnullaSel;
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;
    QWidget* AreaGriglia;   // the list stands here while the page is shown

    // The conditions of the filled criteria, each with its bound value and
    // its part of the selection text. A code that is not a whole number is
    // cleared from its field and ignored.
    std::vector<TFrammentoSql> AggiungiSQLCriteriDiRicerca();
    void AnnullaCriteriDiRicerca();
    void Mostra(plat::Query& lista);
    void AbilitaControlli(bool on);
};

class TFrasiForm : public TFinestraRegistro {
    Q_OBJECT
public:
    TFrasiForm(QWidget* owner, TDataModuleLert** slotModulo);
    ~TFrasiForm() override;

    // Picker mode: the "Ricerche" page, no tab set; "Ritorna" closes with Ok
    // on the chosen phrase, "Chiudi" with Cancel.
    void SettaPerRicerca();
    bool Ricerca = false;
    // The code of the current phrase, empty on an empty list.
    QString CodiceCorrente();

    QStackedWidget* NotebookFrasi;       // "Pagina 1", "Ricerche"
    QTabBar* TabSetFrasi;
    QWidget* Pagina1;
    QWidget* PaginaRicercheFrasi;
    TFrameFrasiEdit1* FrameFrasiEdit1;
    TFrameFrasiEdit2* FrameFrasiEdit2;
    TFrameFrasiRicerche* FrameFrasiRicerche;

    // The outer page shown: "Pagina 1" or "Ricerche".
    QString PaginaEsterna() const;
    void MostraPagina(int pagina);

    void RicercheClick();
    void AttivaSelezioneClick() override;
    void AnnullaSelezioneClick() override;
    void RicercheRitornaClick();
    void RicercheChiudiClick();
    void AiutoClick();

    void MemorizzaClick() override;
    void AnnullaClick() override;

protected:
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
    bool keyPressed(QKeyEvent* e) override;

private:
    void verificaDescAgg();
    void mostraCorrente();
};

// The picker as an editor opens it: true with the chosen phrase's code.
bool ScegliFrase(QWidget* owner, TDataModuleLert** slotModulo, QString& codice);

} // namespace warf
