#pragma once
// The uppers summary of an outgoing transport note (model ZEPPOLINAKS):
// one line per article and origin order with the pairs summed, each
// article of each customer order printed once with its total, and the
// note's references to our orders turned into references to the
// customer's own documents, each printed once before the lines it
// concerns. The standard filler runs it inside its row loop.
#include <QDate>
#include <QString>
#include <vector>

namespace warf {

class TTabXForm;

// Whether a description is an uppers line, with its article code.
bool EstraiArticoloTomaie(const QString& descrizione, QString& articolo);
// The row query of the mode over the note's rows table.
QString ComponiSQLRigheTomaie(const QString& tabellaRighe);

class TRiepilogoTomaie {
public:
    // A row of the note with an article, and the customer order its order
    // movement leads to (empty when none).
    struct TRigaNota {
        int NRiga = 0;
        QString Articolo;
        QString NumeroOrdineCli;
        QDate DataOrdineCli;
        QDate DataOrdine;
        QString NumeroOrdine;
    };

    // The note's article rows, read once.
    void CaricaRighe(TTabXForm* ctx, const QString& tabellaRighe, qint64 idNota);
    void ImpostaRighe(std::vector<TRigaNota> righe) { righe_ = std::move(righe); }

    // Adds an uppers line of the row query to the list.
    void AggiungiTomaia(const QString& descrizione, int nriga, double quantita);
    // The pairs an uppers line prints (0: the line is skipped); the entry
    // is marked printed.
    qint32 PrelevaQuantitaTomaie(const QString& articolo, int nriga);
    // A reference to one of our orders turned into the customer's own
    // reference; false (unchanged) when it is none or does not match.
    bool ConvertiRifOrdine(QString& descrizione, int nriga) const;
    // Whether a converted reference is printed (it then becomes the last
    // one printed).
    bool VerificaRifDaStampare(const QString& convertita);
    void Svuota();

private:
    struct TVoce {
        QString Ordine, Articolo;
        qint32 Quantita = 0;
        bool Stampata = false;
    };
    // The customer order of the first row of that article at or after the
    // line.
    QString ordineCliente(const QString& articolo, int nriga) const;
    TVoce* voce(const QString& ordine, const QString& articolo);

    std::vector<TRigaNota> righe_;
    std::vector<TVoce> voci_;
    QString ultimoRif_;
};

} // namespace warf
