#pragma once
// The staging rows of an order row carried into a document: the rows are
// composed here first, then written one by one. A small in-memory table
// with a fixed column list per document kind; a value is fitted to its
// column as it goes in (a text cut to the column's width, a decimal
// rounded to its decimals, an empty text held as null), so the writer
// finds the values the document's columns take.
#include <QString>
#include <QVariant>
#include <vector>

namespace warf
{

class TRigheAppoggio
{
public:
    enum class Tipo { Testo, Decimale, Virgola, Intero, Memo, Data };
    struct TCampo {
        QString Nome;
        Tipo tipo = Tipo::Testo;
        int Misura = 0; // width of a text, decimals of a decimal
    };

    explicit TRigheAppoggio(std::vector<TCampo> campi);

    // The columns of the rows of an outgoing note (RIGHEDDT) and of a sales
    // invoice (RIGHE), in the order they are written.
    static TRigheAppoggio PerNota();
    static TRigheAppoggio PerFattura();

    // A new row with every field empty; its index.
    int Aggiungi();
    // Sets the field, fitted to its column; a name the table does not
    // have is ignored (the two kinds share the composing code).
    void Imposta(int riga, const QString& campo, const QVariant& valore);
    QVariant Valore(int riga, const QString& campo) const;
    bool HaCampo(const QString& campo) const { return indice(campo) >= 0; }
    // Whether every field of the row is empty.
    bool Vuota(int riga) const;

    int Righe() const { return int(righe_.size()); }
    const std::vector<TCampo>& Campi() const { return campi_; }

    // The value fitted to a column of the kind.
    static QVariant Adatta(const TCampo& campo, const QVariant& valore);

private:
    int indice(const QString& campo) const;
    std::vector<TCampo> campi_;
    std::vector<std::vector<QVariant>> righe_;
};

} // namespace warf
