#pragma once
// The tracing of a customer order by its serials: the production orders,
// transport notes and invoices (reached from the notes through their stock
// movements) that carry the same serials, each band a list of documents
// with the count of matches and the matching rows of the current one. It
// reads one snapshot for its whole life and writes nothing.
#include <QDialog>
#include <QString>
#include <array>

#include "platform/db/Database.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QFrame;
class QVBoxLayout;

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TTracciaturaOrdForm : public QDialog {
    Q_OBJECT
public:
    // The three bands, top to bottom.
    enum TBanda { OrdiniProduzione = 0, Ddt = 1, Fatture = 2 };

    // Raises plat::DbError when a band cannot be read.
    TTracciaturaOrdForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine);
    ~TTracciaturaOrdForm() override;

    QStackedWidget* NotebookClient;
    QFrame* Espansione_Panel;
    QPushButton* ButtonIndietro;
    QPushButton* ButtonChiudi;

    struct TBandaGriglie {
        QTableWidget* Testate = nullptr;
        QTableWidget* Righe = nullptr;
        QLabel* TotDocumenti = nullptr;
        QLabel* TotSeriali = nullptr;
        QPushButton* Espandi = nullptr;
        QTimer* Timer = nullptr;
        QVBoxLayout* PostoRighe = nullptr;
        int Caricamenti = 0;  // row loads done, for who watches the timers
    };
    std::array<TBandaGriglie, 3> Bande;

    // Loads the rows of the band's current header now.
    void CaricaRighe(TBanda banda);
    void Espandi(TBanda banda);
    void MostraPagina();

private:
    void costruisci();
    void caricaTestate(TBanda banda);
    void testataCambiata(TBanda banda);

    TDataModuleLert* dm_;
    TTabXForm* ctx_;
    qint64 id_;
    plat::Transaction TransactionLocale;
};

void RegistraTracciaturaOrd();

} // namespace warf
