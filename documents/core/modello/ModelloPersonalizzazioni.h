#pragma once
// The personalisation model of a company (company setting
// "ModelloPersonalizzazioni") and what depends on it. Every document
// operation that behaves differently under a model asks this object, so
// that each model's name is spelled once, here; a customer's own model
// (from its notes) overrides the company's for that customer's documents.
#include <QString>

namespace warf {

class TModelloPers {
public:
    // Models that change what the document operations do.
    static QString Kelv2012() { return QStringLiteral("KELV2012"); }

    TModelloPers() = default;
    explicit TModelloPers(const QString& nome) : nome_(nome) {}

    // The model as stored; empty when the company has none.
    const QString& Nome() const { return nome_; }
    bool Vuoto() const { return nome_.isEmpty(); }
    // Exactly this model: names are compared as written.
    bool E(const QString& modello) const { return !nome_.isEmpty() && nome_ == modello; }
    bool Kelv() const { return E(Kelv2012()); }

    // The model that applies to one customer's document: the customer's own
    // when it has one, otherwise this one.
    TModelloPers Per(const QString& modelloCliente) const
    {
        return modelloCliente.isEmpty() ? *this : TModelloPers(modelloCliente);
    }

private:
    QString nome_;
};

} // namespace warf
