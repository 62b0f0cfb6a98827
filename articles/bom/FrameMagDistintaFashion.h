#pragma once
// The clothing bill of materials of an article: its rows by macro-family
// in a grid, one row at a time edited in a buffer and stored with one
// update-or-insert, deleted with the later rows moved down, every
// component checked against the chosen macro-family, with the stock of the
// current row's component and the value of the whole bill.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "articles/bom/DistintaFashion.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;

class TFrameMagDistintaFashion : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistintaFashion(QWidget* parent = nullptr);
    ~TFrameMagDistintaFashion() override;

    // Binds the transactions and fills the macro-families; once.
    void Inizializza(TDataModuleWarf* dm);
    void AbilitaControlli(bool on);
    // The bill of the article, in browse.
    void CaricaArticolo(const QString& codice, const QString& estensione);
    // The page may be left: false, with the message, while a row is edited.
    bool PuoChiudere(QString& messaggio) const;

    // 0 browse, 1 a new row, 2 a row edited.
    enum Stato { Consultazione = 0, Nuova = 1, Modifica = 2 };
    Stato StatoPagina() const { return stato_; }

    QLineEdit *EditArtCodice, *EditArtEstensione, *EditArtDescrizione;
    QTableView* GridDati;
    plat::Query QueryDati;
    QComboBox* ComboMacrofamiglia;
    QLineEdit *EditNRiga, *EditCodiceComponente, *EditEstensioneCodiceComponente, *EditQuantitaComponente,
        *EditUDMComponente, *EditDescrizioneComponente, *EditComposizione, *EditPosizioneComponente, *EditPrezzo;
    QCheckBox* CheckNoStampaFT;
    QPushButton *ButtonCodComp, *ButtonMemorizza, *ButtonNuovo, *ButtonElimina, *ButtonAnnulla, *ButtonEdit,
        *ButtonAzzera, *ButtonChiudi;
    QLabel *LabelQtaPresente, *LabelQtaUtile, *LabelValoreDistinta;
    QWidget* PanelValori;
    QWidget* PanelBottom;
    QTimer TimerComponente;
    plat::Transaction TransactionLettura, TransactionScrittura;

    void NuovoClick();
    void EditClick();
    void AnnullaClick();
    void MemorizzaClick();
    void EliminaClick();
    void AzzeraClick();
    void CodCompClick();
    // The stock and value labels of the current row.
    void CalcolaValori();
    // The macro-family code chosen, empty for none.
    QString Macrofamiglia() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void settaStato(Stato s);
    void mostraRiga();
    void riapri(int nriga);
    fashion::TRigaFashion buffer() const;
    // The component of the edits read from the articles; false when missing.
    bool decodifica(QString& macrofamiglia);
    void applicaComponente();
    void uscitaComponente();
    TDataModuleWarf* dm_ = nullptr;
    QString codice_, estensione_;
    Stato stato_ = Consultazione;
    // The component as decoded, and the code and extension when the field
    // was entered.
    struct Componente {
        QString Codice, Estensione, Descrizione1, Descrizione2, Udm, Macrofamiglia;
        double PrezzoVendita = 0, PrezzoAcquisto = 0;
        bool Trovato = false;
    } componente_;
    QString codiceEntrato_, estensioneEntrata_;
    bool prezzoVendita_ = false;
    int decimali_ = 2;
};

} // namespace warf
