#pragma once
// The read-only windows of the work units: one grid of rows, each painted
// in the colour of its state, a legend of the colours under it and a close
// button. The four dialogs of the work-unit window differ only in their
// title, columns, statement and colour rule.
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace warf {

class TTabXForm;

// The orange of started work.
inline const QColor kArancione(255, 128, 64);

class TGrigliaLavorazioniForm : public TFinestraDialogo {
    Q_OBJECT
public:
    struct TRiga {
        QStringList Valori;
        QColor Colore;   // invalid: the window colour
    };
    struct TLegenda {
        QColor Colore;
        QString Testo;
    };
    TGrigliaLavorazioniForm(QWidget* owner, TTabXForm* ctx, const QString& titolo, const QStringList& colonne,
                            const std::vector<TLegenda>& legenda, bool conUtente = true);

    void Mostra(const std::vector<TRiga>& righe);

    QTableWidget* Griglia;
    QLabel* LabelSotto;   // free text under the grid
    QPushButton* ButtonChiudi;

protected:
    TTabXForm* ctx_;
};

// The completion of each order row's article over its units: STATO 0 none
// started, 1 some started, 2 some closed, 3 all closed.
struct TStatoArticolo {
    QString Articolo, Descrizione;
    double Richiesta = 0, Pronta = 0;
    int Stato = 0;
};
std::vector<TStatoArticolo> LeggiStatoCompletamento(TTabXForm* ctx, qint64 ordine);

// The open customer-order quantity left out of the check-ups for internal
// orders: CliOrdInterni, empty when every order counts.
struct TDisponibilita {
    QString Articolo, Descrizione;
    QVariant Richiesta, Disponibile;   // Disponibile null: no stock row (unit check-up)
};
std::vector<TDisponibilita> LeggiCheckUpUnita(TTabXForm* ctx, qint64 unita, const QString& magazzino, const QString& apertura,
                                              const QString& cliOrdInterni);
std::vector<TDisponibilita> LeggiCheckUpOrdine(TTabXForm* ctx, qint64 ordine, const QString& magazzino,
                                               const QString& apertura, const QString& cliOrdInterni);

class TLancioTuvoStatComplForm : public TGrigliaLavorazioniForm {
    Q_OBJECT
public:
    TLancioTuvoStatComplForm(QWidget* owner, TTabXForm* ctx, qint64 ordine);
};

class TLancioTuvoDettComplForm : public TGrigliaLavorazioniForm {
    Q_OBJECT
public:
    TLancioTuvoDettComplForm(QWidget* owner, TTabXForm* ctx, qint64 ordine, qint64 unita);
};

class TCheckUpTuvoForm : public TGrigliaLavorazioniForm {
    Q_OBJECT
public:
    TCheckUpTuvoForm(QWidget* owner, TTabXForm* ctx, qint64 unita, const QString& magazzino, const QString& apertura);
};

class TCheckUpTotTuvoForm : public TGrigliaLavorazioniForm {
    Q_OBJECT
public:
    TCheckUpTotTuvoForm(QWidget* owner, TTabXForm* ctx, qint64 ordine, const QString& magazzino, const QString& apertura);
};

} // namespace warf
